#include "model/save_template_default_data.h"

#include "model/xml_io.h"
#include "model/xml_writer.h"

namespace vorax {

namespace {

void WriteOptions(TXmlWriter& xml, const TTemplateInfo& info) {
    xml.Open("Options");
    xml.TextElement("AwardCaption", info.AwardCaption);
    xml.TextElement("AwardName", info.AwardName);
    xml.TextElement("TemplateSaveAddress", info.TemplateSaveAddress);
    xml.TextElement("TemplateName", info.TemplateName);
    xml.TextElement("TemplateGuid", info.TemplateGuid);
    xml.TextElement("TemplateVersion", info.TemplateVersion);
    xml.TextElement("XMVersion", info.XMVersion);
    xml.TextElement("AskNo", info.AskNo);
    xml.TextElement("CheckCode", info.CheckCode);
    xml.TextElement("TemplateLastTime", FormatDateTime(info.TemplateLastTime));
    xml.TextElement("TemplateAutoUpdateURL", info.TemplateAutoUpdateURL);
    xml.TextElement("TemplateAskNo", info.TemplateAskNo);
    xml.TextElement("XMGUID", info.XMGUID);
    xml.TextElement("TemplateUploadURL", info.TemplateUploadURL);
    xml.TextElement("TemplateWebURL", info.TemplateWebURL);
    xml.TextElement("TemplateEditPsd", info.TemplateEditPsd);
    xml.TextElement("DesignVersion", info.DesignVersion);
    xml.TextElement("Depart", info.Depart);
    xml.TextElement("Memo", info.Memo);
    xml.TextElement("IsTreeNodeVisible", info.IsTreeNodeVisible);
    xml.TextElement("V_CODENAME", info.V_CODENAME);
    xml.TextElement("V_TABLENAME", info.V_TABLENAME);
    xml.TextElement("V_COLUMNNAME", info.V_COLUMNNAME);
    xml.TextElement("IsCheckPro", BoolText(info.IsCheckPro));
    xml.TextElement("GetStandCodeURL", info.GetStandCodeURL);
    xml.TextElement("BreakPointNum", std::to_string(info.BreakPointNum));
    xml.TextElement("AttachNo", std::to_string(info.AttachNo));
    xml.Close();
}

void WriteFiles(TXmlWriter& xml, const TTemplateFiles& files) {
    xml.Open("Files");
    for (const auto& entry : files) {
        xml.Open("File");
        xml.Attribute("FileName", entry->FileName);
        xml.Attribute("FileType", entry->FileType);
        xml.Attribute("FileVersion", entry->FileVersion);
        xml.Attribute("ID", entry->ID);
        xml.Attribute("LastTime", FormatDateTime(entry->LastTime));
        xml.Attribute("Memo", entry->Memo);
        xml.Attribute("IsUpdateCopy", entry->IsUpdateCopy);
        xml.Attribute("FilePath", entry->FilePath);
        xml.Close();
    }
    xml.Close();
}

} // namespace

void TSaveTemplateDefaultData::WriteMain(const std::filesystem::path& file, const TTemplateData& data) {
    TXmlWriter xml("Main");
    WriteOptions(xml, data.Info);
    WriteFiles(xml, data.Files);
    xml.Save(file);
}

} // namespace vorax
