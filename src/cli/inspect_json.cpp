#include "cli/inspect_json.h"

#include "base/dates.h"
#include "base/text.h"

namespace vorax::cli {

namespace {

using TJson = nlohmann::ordered_json;

TJson Text(const std::string& gbk) { return Utf8(gbk); }

TJson FieldValue(const TMemField& field) {
    if (field.IsNull())
        return nullptr;
    switch (field.DataType()) {
    case TFieldType::Integer:
        return field.AsInteger();
    case TFieldType::Float:
        return field.AsFloat();
    default:
        return Text(field.AsString());
    }
}

TJson Records(TMemDataSet& records) {
    TJson rows = TJson::array();
    if (!records.Active())
        return rows;
    auto bookmark = records.GetBookmark();
    for (records.First(); !records.Eof(); records.Next()) {
        TJson row = TJson::object();
        for (int i = 0; i < records.FieldCount(); ++i)
            if (records.Fields(i).Visible())
                row[Utf8(records.Fields(i).FieldName())] = FieldValue(records.Fields(i));
        rows.push_back(std::move(row));
    }
    if (bookmark)
        records.GotoBookmark(*bookmark);
    return rows;
}

TJson Info(const TTemplateInfo& info) {
    return {{"AwardName", Text(info.AwardName)},       {"AwardCaption", Text(info.AwardCaption)},
            {"TemplateName", Text(info.TemplateName)}, {"TemplateGuid", Text(info.TemplateGuid)},
            {"TemplateVersion", Text(info.TemplateVersion)},
            {"TemplateLastTime", FormatDateTime(info.TemplateLastTime)},
            {"TemplateAskNo", Text(info.TemplateAskNo)}, {"DesignVersion", Text(info.DesignVersion)},
            {"AskNo", Text(info.AskNo)},               {"XMVersion", Text(info.XMVersion)},
            {"XMGUID", Text(info.XMGUID)},             {"Depart", Text(info.Depart)},
            {"Memo", Text(info.Memo)},                 {"IsTreeNodeVisible", Text(info.IsTreeNodeVisible)},
            {"V_CODENAME", Text(info.V_CODENAME)},     {"V_TABLENAME", Text(info.V_TABLENAME)},
            {"V_COLUMNNAME", Text(info.V_COLUMNNAME)}, {"IsCheckPro", info.IsCheckPro},
            {"BreakPointNum", info.BreakPointNum},     {"AttachNo", info.AttachNo}};
}

TJson Forms(const TTemplateForms& forms) {
    TJson out = TJson::array();
    for (const auto& form : forms) {
        TJson controls = TJson::array();
        for (const auto& control : form->Controls)
            controls.push_back({{"class", Text(control->ControlClass)}, {"name", Text(control->Name)}});
        out.push_back({{"name", Text(form->FormName)},
                       {"caption", Text(form->Caption)},
                       {"type", Text(form->FormType)},
                       {"parent", Text(form->ParentFormName)},
                       {"table", Text(form->TableName)},
                       {"visible", Text(form->ISFormVisible)},
                       {"controls", std::move(controls)}});
    }
    return out;
}

TJson Tables(const TTemplateTables& tables, const std::string& recordsOf) {
    TJson out = TJson::array();
    for (const auto& table : tables) {
        TJson columns = TJson::array();
        for (const auto& column : table->Columns)
            columns.push_back({{"name", Text(column->ColumnName)},
                               {"caption", Text(column->ColumnCNName)},
                               {"type", Text(column->DataType)},
                               {"size", column->Size}});
        TJson item = {{"name", Text(table->TableName)},
                      {"caption", Text(table->TableCNName)},
                      {"columns", std::move(columns)},
                      {"recordCount", table->RecordSet.Active() ? table->RecordSet.RecordCount() : 0}};
        if (recordsOf.empty() || SameText(recordsOf, table->TableName))
            item["records"] = Records(table->RecordSet);
        out.push_back(std::move(item));
    }
    return out;
}

TJson Codes(const TTemplateCodes& codes) {
    TJson out = TJson::array();
    for (const auto& code : codes)
        out.push_back({{"name", Text(code->CodeName)},
                       {"caption", Text(code->CodeCNName)},
                       {"rows", code->RecordSet.Active() ? code->RecordSet.RecordCount() : 0}});
    return out;
}

TJson Attachments(const TTemplateData& data) {
    TJson out = TJson::array();
    for (const auto& list : data.AttachFileLists) {
        TJson files = TJson::array();
        for (const auto& file : *list)
            files.push_back({{"id", file->ID},
                             {"fileName", Text(file->FileName)},
                             {"fileType", Text(file->FileType)},
                             {"fileSize", file->FileSize},
                             {"fileGuid", Text(file->FileGuid)},
                             {"md5", Text(file->MD5)}});
        out.push_back({{"type", Text(list->AttachName)}, {"attachId", Text(list->AttachID)}, {"files", std::move(files)}});
    }
    return out;
}

TJson BigTexts(const TBigTexts& bigTexts) {
    TJson out = TJson::array();
    for (const auto& text : bigTexts)
        out.push_back({{"location", Text(text->LocationID)},
                       {"form", Text(text->FormName)},
                       {"fileName", Text(text->FileName)},
                       {"fileSize", text->FileSize},
                       {"guid", Text(text->bigTextGuid)},
                       {"md5", Text(text->MD5)}});
    return out;
}

} // namespace

nlohmann::ordered_json ProjectJson(const TTemplateAWards& awards, const std::string& recordsOf) {
    TJson project = {{"ProjectName", Text(awards.ProjectName)},     {"TemplateVersion", Text(awards.TemplateVersion)},
                     {"TemplateURL", Text(awards.TemplateURL)},     {"XMGUID", Text(awards.XMGUID)},
                     {"UseAward", Text(awards.UseAward)},           {"UseAwardCaption", Text(awards.UseAwardCaption)},
                     {"Usexmname", Text(awards.Usexmname)},         {"UseYear", Text(awards.UseYear)},
                     {"UseTempGuid", Text(awards.UseTempGuid)},     {"UseXmAskno", Text(awards.UseXmAskno)},
                     {"TemplateUnit", Text(awards.TemplateUnit)},   {"TemplatePassURL", Text(awards.TemplatePassURL)}};
    TJson templates = TJson::array();
    for (const auto& data : awards) {
        TJson files = TJson::array();
        for (const auto& file : data->Files)
            files.push_back({{"name", Text(file->FileName)}, {"type", Text(file->FileType)},
                             {"version", Text(file->FileVersion)}, {"updateCopy", Text(file->IsUpdateCopy)}});
        templates.push_back({{"info", Info(data->Info)},
                             {"files", std::move(files)},
                             {"forms", Forms(data->Forms)},
                             {"tables", Tables(data->Tables, recordsOf)},
                             {"codes", Codes(data->Codes)},
                             {"attachments", Attachments(*data)},
                             {"bigTexts", BigTexts(data->BigTexts)}});
    }
    return {{"project", std::move(project)}, {"templates", std::move(templates)}};
}

} // namespace vorax::cli
