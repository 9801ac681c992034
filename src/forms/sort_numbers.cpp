/*
 * Maintains the sort-number column of a record set. It finds the column in the template, reads the
 * largest value, writes a number, renumbers the records 1 to n, checks for a repeated value before
 * a post and reports data errors. Values are compared as text produced by MemValueToText; only
 * MaxSortValue reads int32 values directly. CheckSortKey throws the KeyViolation text, whose
 * marker ShowDataError looks for, so the two must use the same marker.
 */
#include "forms/sort_numbers.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"
#include "base/user_interface.h"
#include "model/template_table.h"

namespace vorax {

namespace {

// The key violation text of the record set; ShowDataError recognises it by "主关键字".
std::string KeyViolation(const std::string& column, const std::string& value) {
    return Gbk("违反主关键字约束：") + column + " = " + value;
}

// The whole trimmed text must parse: " 12 " gives 12, while "12a", "-3", "" and values that
// overflow int give 0.
int PositiveNumber(const std::string& text) {
    int value = 0;
    const std::string trimmed = Trim(text);
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return 0;
    return value > 0 ? value : 0;
}

// Integer fields are read as they are stored; other fields through their text.
int PositiveNumber(const TMemDataSet& records, int record, const TMemField& field) {
    const TMemValue& value = records.RecordValue(record, field.Index());
    // A value stored as int32 is used directly, and non-positive values give 0.
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number > 0 ? *number : 0;
    return PositiveNumber(MemValueToText(value, field.DataType()));
}

std::string RecordText(const TMemDataSet& records, int record, const TMemField& field) {
    return MemValueToText(records.RecordValue(record, field.Index()), field.DataType());
}

} // namespace

std::string SortColumnOf(const TTemplateTable* table) {
    std::string column;
    // Every column is scanned, so the last one marked "Y" wins; a null table gives an empty name.
    if (table)
        for (const auto& definition : table->Columns)
            if (definition->IsSort == "Y")
                column = definition->ColumnName;
    return column;
}

int MaxSortValue(const TMemDataSet& records, const std::string& sortColumn) {
    // A missing column gives 0.
    const TMemField* field = records.FindField(sortColumn);
    int largest = 0;
    if (field)
        for (int record = 0; record < records.RecordCount(); ++record)
            largest = std::max(largest, PositiveNumber(records, record, *field));
    return largest;
}

void WriteSortNumber(TMemDataSet& records, const std::string& sortColumn, int number) {
    // A missing column writes nothing; the number is written as text.
    if (TMemField* field = records.FindField(sortColumn))
        field->SetAsString(std::to_string(number));
}

void RenumberRecords(TMemDataSet& records, const std::string& sortColumn) {
    const TMemField* field = records.FindField(sortColumn);
    if (!field || !records.Active())
        return;
    int first = 0;
    // Skips the records already in order: the values "1", "2", "5", "4" give first = 2.
    while (first < records.RecordCount() && RecordText(records, first, *field) == std::to_string(first + 1))
        ++first;
    // When every record is already in order, the cursor does not move and nothing is edited.
    if (first == records.RecordCount())
        return;
    const std::optional<TBookmark> current = records.GetBookmark();
    records.DisableControls();
    try {
        for (int record = first; record < records.RecordCount(); ++record) {
            // Records that already have the right text are not edited: continuing the example, "5"
            // becomes "3" and "4" stays.
            if (RecordText(records, record, *field) == std::to_string(record + 1))
                continue;
            records.SetRecNo(record + 1);
            records.Edit();
            WriteSortNumber(records, sortColumn, record + 1);
            records.Post();
        }
    } catch (...) {
        // A failed write is cancelled and controls are enabled again before the error is rethrown.
        if (records.State() != TDataSetState::Browse)
            records.Cancel();
        records.EnableControls();
        throw;
    }
    // With no bookmark, the cursor stays on the last record visited.
    if (current)
        records.GotoBookmark(*current);
    records.EnableControls();
}

void CheckSortKey(const TMemDataSet& records, const std::string& sortColumn) {
    const TMemField* field = records.FindField(sortColumn);
    const TDataSetState state = records.State();
    // The check runs only while the record is in edit or insert state.
    if (!field || (state != TDataSetState::Edit && state != TDataSetState::Insert))
        return;
    // A value left unchanged in Edit state is not checked again.
    if (state == TDataSetState::Edit && records.OldValue(field->Index()) == field->Value())
        return;
    const std::string value = field->AsString();
    // An empty value never counts as a repeat.
    if (value.empty())
        return;
    const int current = records.RecNo() - 1;
    // The current record is skipped and values are compared as text, so "3" and "03" do not clash.
    for (int record = 0; record < records.RecordCount(); ++record)
        if (record != current && RecordText(records, record, *field) == value)
            throw TDataSetError(KeyViolation(field->FieldName(), value));
}

void ShowDataError(TUserInterface& ui, const std::string& message, int number) {
    if (message.find(Gbk("主关键字")) != std::string::npos)
        ShowMessageBox(ui, Gbk("保存错误，排名编号有重复请检查"), Gbk("提示："));
    else
        ShowMessageBox(ui, message + " " + std::to_string(number), Gbk("提示："));
}

} // namespace vorax
