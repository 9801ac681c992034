/*
 * Writes codes chosen in a code tree into the current record of a TMemDataSet, following a
 * column's TDataCol rule. WritePickedCode handles a single pick, WriteCheckedCodes a multi-choice
 * set, and ClearCodeColumn a clearing. Each writer first puts the record into edit state. A rule
 * field that names an empty or missing column is skipped, not treated as an error.
 */
#include "forms/code_picking.h"

#include "base/memdata.h"
#include "base/text.h"
#include "forms/data_col.h"

namespace vorax {

namespace {

void EditIfNeeded(TMemDataSet& recordSet) {
    // A record already being inserted stays in insert state rather than being switched to edit.
    if (recordSet.State() != TDataSetState::Edit && recordSet.State() != TDataSetState::Insert)
        recordSet.Edit();
}

void SetField(TMemDataSet& recordSet, const std::string& fieldName, const std::string& value) {
    // An empty or unknown field name writes nothing.
    if (TMemField* field = fieldName.empty() ? nullptr : recordSet.FindField(fieldName))
        field->SetAsString(value);
}

// The code value or the name value, chosen by which tree field `data` names; nothing for any other name.
void WriteTarget(const std::string& data, const std::string& target, const std::string& codeValue,
                 const std::string& nameValue, const TCodeTreeFields& fields, TMemDataSet& recordSet) {
    if (SameText(data, fields.CodeField))
        SetField(recordSet, target, codeValue);
    else if (SameText(data, fields.NameField))
        SetField(recordSet, target, nameValue);
}

void WriteLevel(TMemDataSet& recordSet, const std::string& codeField, const std::string& nameField,
                const TDataRec& level) {
    SetField(recordSet, codeField, Trim(level.Code));
    SetField(recordSet, nameField, Trim(level.Name));
}

void WriteDisciplineLevels(const TDataCol& rule, const TPickedNode& picked, TMemDataSet& recordSet) {
    if (Trim(rule.XK_FIRCODE).empty() || !picked.Parent)
        return;
    // There are three layouts. A picked node with children is the second level, and its parent is
    // the first. A leaf with a 7-character code is the third level, so its parent supplies the
    // second level and its grandparent the first. Any other leaf writes its parent as the second
    // level and itself as the first.
    if (picked.HasChildren) {
        WriteLevel(recordSet, rule.XK_FIRCODE, rule.XK_FIRNAME, *picked.Parent);
        WriteLevel(recordSet, rule.XK_SECCODE, rule.XK_SECNAME, *picked.Node);
    } else if (picked.Node->Code.size() == 7) {
        WriteLevel(recordSet, rule.XK_SECCODE, rule.XK_SECNAME, *picked.Parent);
        if (picked.GrandParent)
            WriteLevel(recordSet, rule.XK_FIRCODE, rule.XK_FIRNAME, *picked.GrandParent);
    } else {
        WriteLevel(recordSet, rule.XK_SECCODE, rule.XK_SECNAME, *picked.Parent);
        WriteLevel(recordSet, rule.XK_FIRCODE, rule.XK_FIRNAME, *picked.Node);
    }
}

} // namespace

bool CanPickNode(const TDataCol& rule, const TPickedNode& picked) {
    if (!picked.Node)
        return false;
    if (!picked.HasChildren)
        return true;
    // Example: in T_XK_MAJORCODE, a node with children and code "01" fails here, while one with
    // code "01010" passes.
    return (rule.CodeTable == "T_XK_MAJORCODE" || rule.CodeTable == "T_XK_MAJORCODE1") && picked.Node->Code.size() >= 5;
}

bool WritePickedCode(const TDataCol& rule, const TPickedNode& picked, TMemDataSet& recordSet,
                     const TCodeTreeFields& fields) {
    // A rejected pick returns before the record enters edit state, so the record is left
    // untouched.
    if (!CanPickNode(rule, picked) || rule.CodeTable_Data1.empty())
        return false;
    EditIfNeeded(recordSet);
    const std::string code = Trim(picked.Node->Code);
    const std::string name = Trim(picked.Node->Name);
    WriteTarget(rule.CodeTable_Data1, rule.ColumnName, code, name, fields, recordSet);
    if (!rule.CodeTable_Data2.empty())
        WriteTarget(rule.CodeTable_Data2, rule.CodeTable_CNAME2, code, name, fields, recordSet);
    WriteDisciplineLevels(rule, picked, recordSet);
    return true;
}

void WriteCheckedCodes(const TDataCol& rule, const std::vector<TDataRec>& checkedLeaves, TMemDataSet& recordSet,
                       const TCodeTreeFields& fields) {
    if (rule.CodeTable_Data1.empty())
        return;
    // Example: leaves 01/A and 02/B give codes "01;02;" and pairs "01-A;02-B;". With no leaves,
    // empty text is written.
    std::string codes, pairs;
    for (const TDataRec& leaf : checkedLeaves) {
        codes += Trim(leaf.Code) + ";";
        pairs += Trim(leaf.Code) + "-" + Trim(leaf.Name) + ";";
    }
    EditIfNeeded(recordSet);
    // The target chosen by the code field gets the codes, and the target chosen by the name field
    // gets the pairs.
    WriteTarget(rule.CodeTable_Data1, rule.ColumnName, codes, pairs, fields, recordSet);
    if (!rule.CodeTable_Data2.empty())
        WriteTarget(rule.CodeTable_Data2, rule.CodeTable_CNAME2, codes, pairs, fields, recordSet);
}

std::vector<std::string> SplitChoices(const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The <= lets a trailing ';' produce one last empty item, which is then dropped. So "a;b;" and
    // "a;;b" both give a and b, and "" gives nothing.
    while (start <= value.size()) {
        const std::size_t end = value.find(';', start);
        std::string item = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!item.empty())
            items.push_back(std::move(item));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return items;
}

void ClearCodeColumn(const TDataCol& rule, TMemDataSet& recordSet) {
    EditIfNeeded(recordSet);
    SetField(recordSet, rule.ColumnName, "");
    // Trimmed, so a blank CNAME2 clears nothing.
    const std::string second = Trim(rule.CodeTable_CNAME2);
    SetField(recordSet, second, "");
}

} // namespace vorax
