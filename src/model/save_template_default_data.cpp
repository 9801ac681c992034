#include "model/save_template_default_data.h"

#include <vector>

#include "base/text.h"
#include "model/analyze_template_dataset.h"
#include "model/xml_io.h"

namespace vorax {

namespace {

constexpr std::string_view kLineBreakMarker = "{#13#10}";

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

// CR LF, then LF, then CR become the marker, which turns into a character reference after saving.
std::string MarkLineBreaks(std::string value) {
    if (value.find_first_of("\r\n") == std::string::npos)
        return value;
    value = ReplaceAll(std::move(value), "\r\n", kLineBreakMarker);
    value = ReplaceAll(std::move(value), "\n", kLineBreakMarker);
    return ReplaceAll(std::move(value), "\r", kLineBreakMarker);
}

void WriteRows(pugi::xml_node tableNode, const TTemplateDataSet& entry, std::string_view year) {
    TMemDataSet& records = *entry.RecordSet;
    records.Open();
    std::optional<TBookmark> position = records.GetBookmark();
    records.DisableControls();
    bool baseInfo = UpperAscii(entry.TableName) == "T_XM_BASEINFO";
    const std::string rowName = entry.TableName + "_row";
    struct TColumn {
        const TMemField* Field;
        std::string Name;
        bool Year;
    };
    std::vector<TColumn> columns;
    for (int i = 0; i < records.FieldCount(); ++i) {
        const TMemField& field = records.Fields(i);
        if (IsHiddenFieldName(field.FieldName()))
            continue;
        std::string name = UpperAscii(field.FieldName());
        columns.push_back({&field, name, baseInfo && name == "XM_YEAR"});
    }
    const std::string yearText(year);
    for (records.First(); !records.Eof(); records.Next()) {
        pugi::xml_node row = tableNode.append_child(rowName.c_str());
        for (const TColumn& column : columns) {
            std::string value = column.Year ? yearText : MarkLineBreaks(column.Field->AsString());
            row.append_attribute(column.Name.c_str()).set_value(value.c_str());
        }
    }
    if (position)
        records.GotoBookmark(*position);
    records.EnableControls();
}

} // namespace

void TSaveTemplateDefaultData::WriteMain(const std::filesystem::path& file, const TTemplateData& data) {
    pugi::xml_document document;
    pugi::xml_node root = NewXmlDocument(document, "Main");
    pugi::xml_node options = root.append_child("Options");
    const TTemplateInfo& info = data.Info;
    AddText(options, "AwardCaption", info.AwardCaption);
    AddText(options, "AwardName", info.AwardName);
    AddText(options, "TemplateSaveAddress", info.TemplateSaveAddress);
    AddText(options, "TemplateName", info.TemplateName);
    AddText(options, "TemplateGuid", info.TemplateGuid);
    AddText(options, "TemplateVersion", info.TemplateVersion);
    AddText(options, "XMVersion", info.XMVersion);
    AddText(options, "AskNo", info.AskNo);
    AddText(options, "CheckCode", info.CheckCode);
    AddText(options, "TemplateLastTime", FormatDateTime(info.TemplateLastTime));
    AddText(options, "TemplateAutoUpdateURL", info.TemplateAutoUpdateURL);
    AddText(options, "TemplateAskNo", info.TemplateAskNo);
    AddText(options, "XMGUID", info.XMGUID);
    AddText(options, "TemplateUploadURL", info.TemplateUploadURL);
    AddText(options, "TemplateWebURL", info.TemplateWebURL);
    AddText(options, "TemplateEditPsd", info.TemplateEditPsd);
    AddText(options, "DesignVersion", info.DesignVersion);
    AddText(options, "Depart", info.Depart);
    AddText(options, "Memo", info.Memo);
    AddText(options, "IsTreeNodeVisible", info.IsTreeNodeVisible);
    AddText(options, "V_CODENAME", info.V_CODENAME);
    AddText(options, "V_TABLENAME", info.V_TABLENAME);
    AddText(options, "V_COLUMNNAME", info.V_COLUMNNAME);
    AddText(options, "IsCheckPro", BoolText(info.IsCheckPro));
    AddText(options, "GetStandCodeURL", info.GetStandCodeURL);
    AddText(options, "BreakPointNum", std::to_string(info.BreakPointNum));
    AddText(options, "AttachNo", std::to_string(info.AttachNo));
    pugi::xml_node files = root.append_child("Files");
    for (const auto& entry : data.Files) {
        pugi::xml_node node = files.append_child("File");
        node.append_attribute("FileName").set_value(entry->FileName.c_str());
        node.append_attribute("FileType").set_value(entry->FileType.c_str());
        node.append_attribute("FileVersion").set_value(entry->FileVersion.c_str());
        node.append_attribute("ID").set_value(entry->ID);
        node.append_attribute("LastTime").set_value(FormatDateTime(entry->LastTime).c_str());
        node.append_attribute("Memo").set_value(entry->Memo.c_str());
        node.append_attribute("IsUpdateCopy").set_value(entry->IsUpdateCopy.c_str());
        node.append_attribute("FilePath").set_value(entry->FilePath.c_str());
    }
    SaveXmlDocument(file, document);
}

std::string TSaveTemplateDefaultData::DataText(std::string_view year, const TTemplateDataSets& entries) {
    pugi::xml_document document;
    pugi::xml_node root = NewXmlDocument(document, "Data");
    for (const auto& entry : entries) {
        // Attachments are indexed in AttachmentData.xml; an entry without table has no rows to give.
        if (UpperAscii(entry->TableName) == "T_ATTACHMENT" || !entry->RecordSet)
            continue;
        WriteRows(root.append_child(entry->TableName.c_str()), *entry, year);
    }
    return ReplaceAll(XmlDocumentText(document), kLineBreakMarker, "&#xA;");
}

void TSaveTemplateDefaultData::WriteData(const std::filesystem::path& file, std::string_view year,
                                         const TTemplateDataSets& entries) {
    SaveXmlText(file, DataText(year, entries));
}

} // namespace vorax
