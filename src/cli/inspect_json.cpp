/*
 * Turns a loaded project into JSON for the inspect command. Small parts such as template info,
 * forms, code tables, attachments and big texts are built in memory as ordered_json and handed to
 * TJsonWriter::Value. Table records are streamed straight through the writer field by field, which
 * keeps large tables out of memory. Every GBK text is converted to UTF-8 on the way out.
 * WriteProjectJson calls WriteTableJson for every table with its records.
 */
#include "cli/inspect_json.h"

#include "base/dates.h"
#include "base/text.h"

namespace vorax::cli {

namespace {

using TJson = nlohmann::ordered_json;

// Every text in the model is GBK; this is the one conversion used for the in-memory parts.
TJson Text(const std::string& gbk) {
    return Utf8(gbk);
}

void WriteField(TJsonWriter& out, const TMemField& field) {
    // A null field is written as null whatever its type; types other than integer and float are
    // written as their string form.
    if (field.IsNull())
        return out.Null();
    switch (field.DataType()) {
    case TFieldType::Integer:
        return out.Integer(field.AsInteger());
    case TFieldType::Float:
        return out.Float(field.AsFloat());
    default:
        return out.String(Utf8(field.AsString()));
    }
}

// One record a line; the field names are converted and quoted once for the whole table.
void WriteRecords(TJsonWriter& out, TMemDataSet& records) {
    out.BeginArray();
    // A dataset that is not active gives an empty array rather than an error.
    if (!records.Active())
        return out.EndArray();
    std::vector<int> visible;
    std::vector<std::string> keys;
    // Only visible fields are written. Their names are converted and quoted once here, and then
    // reused through RawKey for every record instead of being escaped again per row.
    for (int i = 0; i < records.FieldCount(); ++i)
        if (records.Fields(i).Visible()) {
            visible.push_back(i);
            keys.push_back(TJsonWriter::Quoted(Utf8(records.Fields(i).FieldName())));
        }
    // The cursor is moved by the loop below, so its position is saved and restored afterwards.
    // When no bookmark is returned, the cursor is left at the end.
    auto bookmark = records.GetBookmark();
    for (records.First(); !records.Eof(); records.Next()) {
        // Inline keeps each record on one line, for example {"ID": 1, "NAME": "x"}.
        out.BeginObject(TJsonWriter::Inline);
        for (std::size_t k = 0; k < visible.size(); ++k) {
            out.RawKey(keys[k]);
            WriteField(out, records.Fields(visible[k]));
        }
        out.EndObject();
    }
    if (bookmark)
        records.GotoBookmark(*bookmark);
    out.EndArray();
}

TJson Info(const TTemplateInfo& info) {
    // Text members are converted to UTF-8, TemplateLastTime goes through FormatDateTime, and
    // IsCheckPro, BreakPointNum and AttachNo are written as they are held.
    return {{"AwardName", Text(info.AwardName)},
            {"AwardCaption", Text(info.AwardCaption)},
            {"TemplateName", Text(info.TemplateName)},
            {"TemplateGuid", Text(info.TemplateGuid)},
            {"TemplateVersion", Text(info.TemplateVersion)},
            {"TemplateLastTime", FormatDateTime(info.TemplateLastTime)},
            {"TemplateAskNo", Text(info.TemplateAskNo)},
            {"DesignVersion", Text(info.DesignVersion)},
            {"AskNo", Text(info.AskNo)},
            {"XMVersion", Text(info.XMVersion)},
            {"XMGUID", Text(info.XMGUID)},
            {"Depart", Text(info.Depart)},
            {"Memo", Text(info.Memo)},
            {"IsTreeNodeVisible", Text(info.IsTreeNodeVisible)},
            {"V_CODENAME", Text(info.V_CODENAME)},
            {"V_TABLENAME", Text(info.V_TABLENAME)},
            {"V_COLUMNNAME", Text(info.V_COLUMNNAME)},
            {"IsCheckPro", info.IsCheckPro},
            {"BreakPointNum", info.BreakPointNum},
            {"AttachNo", info.AttachNo}};
}

TJson Forms(const TTemplateForms& forms) {
    TJson out = TJson::array();
    for (const auto& form : forms) {
        TJson controls = TJson::array();
        // Only each control's class and name are listed, in the form's own order.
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
    // One entry per attachment list, with its files nested inside it, so an attachment type with
    // no files still appears with an empty list.
    for (const auto& list : data.AttachFileLists) {
        TJson files = TJson::array();
        for (const auto& file : *list)
            files.push_back({{"id", file->ID},
                             {"fileName", Text(file->FileName)},
                             {"fileType", Text(file->FileType)},
                             {"fileSize", file->FileSize},
                             {"fileGuid", Text(file->FileGuid)},
                             {"md5", Text(file->MD5)}});
        out.push_back(
            {{"type", Text(list->AttachName)}, {"attachId", Text(list->AttachID)}, {"files", std::move(files)}});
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

// Columns are collected in memory first because they are few. Records are then written straight
// through the writer after "recordCount".
void WriteTableJson(TJsonWriter& out, TTemplateTable& table, bool withRecords) {
    TJson columns = TJson::array();
    for (const auto& column : table.Columns)
        columns.push_back({{"name", Text(column->ColumnName)},
                           {"caption", Text(column->ColumnCNName)},
                           {"type", Text(column->DataType)},
                           {"size", column->Size}});
    out.BeginObject();
    out.Key("name");
    out.String(Utf8(table.TableName));
    out.Key("caption");
    out.String(Utf8(table.TableCNName));
    out.Key("columns");
    out.Value(columns);
    out.Key("recordCount");
    // An inactive record set reports 0, matching the empty "records" array that WriteRecords
    // writes for it.
    out.Integer(table.RecordSet.Active() ? table.RecordSet.RecordCount() : 0);
    if (withRecords) {
        out.Key("records");
        WriteRecords(out, table.RecordSet);
    }
    out.EndObject();
}

// Writes keys rather than an object, so the caller must have an object open; inspect wraps these
// keys with "path", "kind" and "warnings".
void WriteProjectJson(TJsonWriter& out, const TTemplateAWards& awards) {
    out.Key("project");
    out.Value({{"ProjectName", Text(awards.ProjectName)},
               {"TemplateVersion", Text(awards.TemplateVersion)},
               {"TemplateURL", Text(awards.TemplateURL)},
               {"XMGUID", Text(awards.XMGUID)},
               {"UseAward", Text(awards.UseAward)},
               {"UseAwardCaption", Text(awards.UseAwardCaption)},
               {"Usexmname", Text(awards.Usexmname)},
               {"UseYear", Text(awards.UseYear)},
               {"UseTempGuid", Text(awards.UseTempGuid)},
               {"UseXmAskno", Text(awards.UseXmAskno)},
               {"TemplateUnit", Text(awards.TemplateUnit)},
               {"TemplatePassURL", Text(awards.TemplatePassURL)}});
    out.Key("templates");
    out.BeginArray();
    // One object per template in the project, each with the same fixed key order.
    for (const auto& data : awards) {
        TJson files = TJson::array();
        for (const auto& file : data->Files)
            files.push_back({{"name", Text(file->FileName)},
                             {"type", Text(file->FileType)},
                             {"version", Text(file->FileVersion)},
                             {"updateCopy", Text(file->IsUpdateCopy)}});
        out.BeginObject();
        out.Key("info");
        out.Value(Info(data->Info));
        out.Key("files");
        out.Value(files);
        out.Key("forms");
        out.Value(Forms(data->Forms));
        out.Key("tables");
        out.BeginArray();
        // Records of every table are included, so output grows with the data; they are streamed
        // rather than built in memory.
        for (const auto& table : data->Tables)
            WriteTableJson(out, *table, true);
        out.EndArray();
        out.Key("codes");
        out.Value(Codes(data->Codes));
        out.Key("attachments");
        out.Value(Attachments(*data));
        out.Key("bigTexts");
        out.Value(BigTexts(data->BigTexts));
        out.EndObject();
    }
    out.EndArray();
}

} // namespace vorax::cli
