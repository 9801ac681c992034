/*
 * Defines one static name-to-member table per model element, each handed out as a span by an
 * accessor. The generic readers and writers in field_table.h walk these tables. Array order is the
 * order in which writers emit attributes or child elements. A lookup by name takes the first entry
 * whose name matches exactly, with letter case significant. Entries marked kRequired make an empty
 * text a conversion error for number, date and flag members, instead of leaving the default. The
 * arrays have static storage, so the returned spans stay valid for the whole run.
 */
#include "model/element_fields.h"

namespace vorax {

namespace {
// A named constant makes an entry's third member read as its meaning. Entries without it keep
// Required false. It has no effect on string members, which take any text as it is.
constexpr bool kRequired = true;

using TInfo = TTemplateInfo;
// These are written as <Options> children in this order. ReadTextElements sets only the children
// whose names appear here, and unknown children are skipped. A required entry fails only when its
// element is present but empty, because an absent child is never passed to SetFieldText.
const TField<TInfo> kOptions[] = {
    {"AwardCaption", &TInfo::AwardCaption},
    {"AwardName", &TInfo::AwardName},
    {"TemplateSaveAddress", &TInfo::TemplateSaveAddress},
    {"TemplateName", &TInfo::TemplateName},
    {"TemplateGuid", &TInfo::TemplateGuid},
    {"TemplateVersion", &TInfo::TemplateVersion},
    {"XMVersion", &TInfo::XMVersion},
    {"AskNo", &TInfo::AskNo},
    {"CheckCode", &TInfo::CheckCode},
    {"TemplateLastTime", &TInfo::TemplateLastTime, kRequired},
    {"TemplateAutoUpdateURL", &TInfo::TemplateAutoUpdateURL},
    {"TemplateAskNo", &TInfo::TemplateAskNo},
    {"XMGUID", &TInfo::XMGUID},
    {"TemplateUploadURL", &TInfo::TemplateUploadURL},
    {"TemplateWebURL", &TInfo::TemplateWebURL},
    {"TemplateEditPsd", &TInfo::TemplateEditPsd},
    {"DesignVersion", &TInfo::DesignVersion},
    {"Depart", &TInfo::Depart},
    {"Memo", &TInfo::Memo},
    {"IsTreeNodeVisible", &TInfo::IsTreeNodeVisible},
    {"V_CODENAME", &TInfo::V_CODENAME},
    {"V_TABLENAME", &TInfo::V_TABLENAME},
    {"V_COLUMNNAME", &TInfo::V_COLUMNNAME},
    {"IsCheckPro", &TInfo::IsCheckPro, kRequired},
    {"GetStandCodeURL", &TInfo::GetStandCodeURL},
    {"BreakPointNum", &TInfo::BreakPointNum, kRequired},
    {"AttachNo", &TInfo::AttachNo, kRequired},
};

// These are read with ReadAttributes, where an absent attribute reads as empty text. So a <File>
// lacking LastTime is refused if that member is a number, date or flag.
const TField<TTemplateFile> kFiles[] = {
    {"FileName", &TTemplateFile::FileName},
    {"FileType", &TTemplateFile::FileType},
    {"FileVersion", &TTemplateFile::FileVersion},
    {"ID", &TTemplateFile::ID},
    {"LastTime", &TTemplateFile::LastTime, kRequired},
    {"Memo", &TTemplateFile::Memo},
    {"IsUpdateCopy", &TTemplateFile::IsUpdateCopy},
    {"FilePath", &TTemplateFile::FilePath},
};

using TAwards = TTemplateAWards;
// Pairs sit on one line only for layout; the write order runs left to right, then down:
// ProjectName, TemplateVersion, TemplateURL, XMGUID and so on. No entry is required, so empty
// non-string values keep their defaults.
const TField<TAwards> kProject[] = {
    {"ProjectName", &TAwards::ProjectName},   {"TemplateVersion", &TAwards::TemplateVersion},
    {"TemplateURL", &TAwards::TemplateURL},   {"XMGUID", &TAwards::XMGUID},
    {"UseAward", &TAwards::UseAward},         {"UseAwardCaption", &TAwards::UseAwardCaption},
    {"Usexmname", &TAwards::Usexmname},       {"UseYear", &TAwards::UseYear},
    {"UseTempGuid", &TAwards::UseTempGuid},   {"UseXmAskno", &TAwards::UseXmAskno},
    {"TemplateUnit", &TAwards::TemplateUnit}, {"TemplatePassURL", &TAwards::TemplatePassURL},
};

using TForm = TTemplateForm;
// FormTreeNodeType and ISFormVisible are the two fields that ApplyFormVisibility reads and sets.
// No entry is required, so an empty attribute for any non-string member, such as a row limit,
// keeps its default.
const TField<TForm> kForms[] = {
    {"FormName", &TForm::FormName},
    {"Caption", &TForm::Caption},
    {"IsStandard", &TForm::IsStandard},
    {"StandardGUID", &TForm::StandardGUID},
    {"StandardName", &TForm::StandardName},
    {"FormType", &TForm::FormType},
    {"BL_Frame", &TForm::BL_Frame},
    {"Memo", &TForm::Memo},
    {"TipText", &TForm::TipText},
    {"BookMark", &TForm::BookMark},
    {"ImportFileName", &TForm::ImportFileName},
    {"IsAdd", &TForm::IsAdd},
    {"IsFilter", &TForm::IsFilter},
    {"FieltType", &TForm::FieltType},
    {"FormTreeNodeType", &TForm::FormTreeNodeType},
    {"ISFormVisible", &TForm::ISFormVisible},
    {"ParentFormName", &TForm::ParentFormName},
    {"TableName", &TForm::TableName},
    {"TemplateFile", &TForm::TemplateFile},
    {"WordLocation", &TForm::WordLocation},
    {"AttachID", &TForm::AttachID},
    {"BL_MinRow", &TForm::BL_MinRow},
    {"BL_MaxRow", &TForm::BL_MaxRow},
    {"BL_Sort", &TForm::BL_Sort},
    {"WordPageLimit", &TForm::WordPageLimit},
    {"FormWidth", &TForm::FormWidth},
    {"FormHeight", &TForm::FormHeight},
    {"MAXFileSize", &TForm::MAXFileSize},
};

// Every attribute of a table element is read, even when absent. With no required entries, an
// absent one leaves a non-string member at its default and sets a string member to empty.
const TField<TTemplateTable> kTables[] = {
    {"TableName", &TTemplateTable::TableName},       {"TableCNName", &TTemplateTable::TableCNName},
    {"IsStandard", &TTemplateTable::IsStandard},     {"StandardGUID", &TTemplateTable::StandardGUID},
    {"StandardName", &TTemplateTable::StandardName}, {"DataSetName", &TTemplateTable::DataSetName},
    {"IsCheck", &TTemplateTable::IsCheck},           {"TableID", &TTemplateTable::TableID},
};

using TColumn = TTemplateTableColumn;
// The order here is the attribute order of each written column. Renaming an entry changes both
// what is read and what is written, so existing files would lose that value.
const TField<TColumn> kColumns[] = {
    {"ColumnName", &TColumn::ColumnName},
    {"ColumnCNName", &TColumn::ColumnCNName},
    {"DataType", &TColumn::DataType},
    {"Size", &TColumn::Size},
    {"Precision", &TColumn::Precision},
    {"IsKEY", &TColumn::IsKEY},
    {"IsSort", &TColumn::IsSort},
    {"IsEdit", &TColumn::IsEdit},
    {"IsNull", &TColumn::IsNull},
    {"IsVisible", &TColumn::IsVisible},
    {"Memo", &TColumn::Memo},
    {"SaveDataCheck", &TColumn::SaveDataCheck},
    {"ErrorHint", &TColumn::ErrorHint},
    {"IsCheck", &TColumn::IsCheck},
    {"DataCheck", &TColumn::DataCheck},
    {"CodeText", &TColumn::CodeText},
    {"CodeTable", &TColumn::CodeTable},
    {"Hint", &TColumn::Hint},
    {"CodeTable_IsMulti", &TColumn::CodeTable_IsMulti},
    {"CodeTable_Code1", &TColumn::CodeTable_Code1},
    {"CodeTable_Code2", &TColumn::CodeTable_Code2},
    {"CodeTable_Data1", &TColumn::CodeTable_Data1},
    {"CodeTable_Data2", &TColumn::CodeTable_Data2},
    {"CodeTable_CNAME2", &TColumn::CodeTable_CNAME2},
    {"CodeTable_IsRelation", &TColumn::CodeTable_IsRelation},
    {"CodeTable_RelationColumn", &TColumn::CodeTable_RelationColumn},
    {"XK_FIRCODE", &TColumn::XK_FIRCODE},
    {"XK_FIRNAME", &TColumn::XK_FIRNAME},
    {"XK_SECCODE", &TColumn::XK_SECCODE},
    {"XK_SECNAME", &TColumn::XK_SECNAME},
};

// A code list's attributes. DataSetName links the entry to the record set that ApplyFormVisibility
// scans.
const TField<TTemplateCode> kCodes[] = {
    {"CodeName", &TTemplateCode::CodeName},         {"CodeCNName", &TTemplateCode::CodeCNName},
    {"IsStandard", &TTemplateCode::IsStandard},     {"StandardGUID", &TTemplateCode::StandardGUID},
    {"StandardName", &TTemplateCode::StandardName}, {"DataSetName", &TTemplateCode::DataSetName},
};

// All seven entries are optional. A name missing from this table cannot be set through
// SetFieldByName, which returns false for it.
const TField<TTemplateEvent> kEvents[] = {
    {"ID", &TTemplateEvent::ID},
    {"EventType", &TTemplateEvent::EventType},
    {"ControlName", &TTemplateEvent::ControlName},
    {"OnEvent", &TTemplateEvent::OnEvent},
    {"EventName", &TTemplateEvent::EventName},
    {"TableSource", &TTemplateEvent::TableSource},
    {"FormName", &TTemplateEvent::FormName},
};

// There are no required entries here, so empty counts or sizes keep their defaults when those
// members are numbers.
const TField<TAttachInfo> kAttachTypes[] = {
    {"AttachTypeGuid", &TAttachInfo::AttachTypeGuid},
    {"MaxNum", &TAttachInfo::MaxNum},
    {"MinNum", &TAttachInfo::MinNum},
    {"FileSize", &TAttachInfo::FileSize},
    {"AttachName", &TAttachInfo::AttachName},
    {"AttachID", &TAttachInfo::AttachID},
    {"IsWrite", &TAttachInfo::IsWrite},
    {"Memo", &TAttachInfo::Memo},
    {"FileType", &TAttachInfo::FileType},
    {"AttachType", &TAttachInfo::AttachType},
    {"FormName", &TAttachInfo::FormName},
};

// Attribute order in AttachmentData.xml follows this list, from ID through MD5.
const TField<TAttachFile> kAttachFiles[] = {
    {"ID", &TAttachFile::ID},
    {"FileName", &TAttachFile::FileName},
    {"FileType", &TAttachFile::FileType},
    {"LastTime", &TAttachFile::LastTime},
    {"Memo", &TAttachFile::Memo},
    {"FilePath", &TAttachFile::FilePath},
    {"FileSize", &TAttachFile::FileSize},
    {"AttachName", &TAttachFile::AttachName},
    {"AttachID", &TAttachFile::AttachID},
    {"AttachTypeGuid", &TAttachFile::AttachTypeGuid},
    {"FileSaveName", &TAttachFile::FileSaveName},
    {"FileGuid", &TAttachFile::FileGuid},
    {"MD5", &TAttachFile::MD5},
};

// LastTime and FileSize are required. A big-text entry with an empty or absent value for either
// fails to read when the member is a number or date.
const TField<TBigText> kBigTexts[] = {
    {"LocationID", &TBigText::LocationID},
    {"FileName", &TBigText::FileName},
    {"FileType", &TBigText::FileType},
    {"LastTime", &TBigText::LastTime, kRequired},
    {"Memo", &TBigText::Memo},
    {"FileSize", &TBigText::FileSize, kRequired},
    {"FormName", &TBigText::FormName},
    {"AttachID", &TBigText::AttachID},
    {"bigTextGuid", &TBigText::bigTextGuid},
    {"MD5", &TBigText::MD5},
};
} // namespace

// Each accessor converts its fixed-size array to a span of its full length, so adding an entry to
// an array needs no change here.
TFieldTable<TTemplateInfo> TemplateOptionFields() {
    return kOptions;
}
TFieldTable<TTemplateFile> TemplateFileFields() {
    return kFiles;
}
TFieldTable<TTemplateAWards> ProjectFileFields() {
    return kProject;
}
TFieldTable<TTemplateForm> FormFields() {
    return kForms;
}
TFieldTable<TTemplateTable> TableFields() {
    return kTables;
}
TFieldTable<TTemplateTableColumn> ColumnFields() {
    return kColumns;
}
TFieldTable<TTemplateCode> CodeFields() {
    return kCodes;
}
TFieldTable<TTemplateEvent> EventFields() {
    return kEvents;
}
TFieldTable<TAttachInfo> AttachTypeFields() {
    return kAttachTypes;
}
TFieldTable<TAttachFile> AttachFileFields() {
    return kAttachFiles;
}
TFieldTable<TBigText> BigTextFields() {
    return kBigTexts;
}

} // namespace vorax
