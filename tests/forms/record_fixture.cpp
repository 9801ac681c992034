/*
 * Builds a one-table form model in memory for record frame tests and gives the tests plain views
 * of its records. The constructor fills the column definitions and the record set fields side by
 * side, then points the data set entry at the fixture's own table and record set and sets the
 * frame item's form type and row limit. TTestFrame binds to that entry and item. Its checks
 * compare the fixture's column definitions with the bound data set, reporting required columns
 * left empty.
 */
#include "forms/record_fixture.h"

namespace vorax::test {

TRecordFixture::TRecordFixture(const std::string& formTypeUtf8, int maxRows, const std::vector<TColumnDef>& columns) {
    Table.TableName = "T_TEST";
    for (const TColumnDef& definition : columns) {
        auto& column = Table.Columns.Add(std::make_unique<TTemplateTableColumn>());
        column.ColumnName = definition.Name;
        column.ColumnCNName = definition.Name;
        column.IsSort = definition.Sort ? "Y" : "N";
        column.IsNull = definition.Required ? "Y" : "N";
        // Text fields get size 100 and other types size 0; the fields must all be added before
        // Open.
        Records().AddField(definition.Name, definition.Type, definition.Type == TFieldType::Text ? 100 : 0);
    }
    Records().Open();
    // Entry points at members of this same object, so a copied or moved fixture would still point
    // at the original.
    Entry.EntryName = Entry.TableName = Table.TableName;
    Entry.Table = &Table;
    Entry.RecordSet = &Records();
    // The caller passes the form type in UTF-8; the frame item holds it in GBK.
    Item.FormType = Gbk(formTypeUtf8);
    Item.BL_MaxRow = maxRows;
}

void TRecordFixture::AddRows(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& row : rows) {
        Records().Append();
        for (std::size_t i = 0; i < row.size(); ++i)
            Records().Fields(static_cast<int>(i) + 2).SetAsString(row[i]);
        Records().Post();
    }
    // Leaves the cursor on the first record after every call.
    Records().First();
}

std::vector<std::string> TRecordFixture::Column(const std::string& name) const {
    const TMemField& field = Table.RecordSet.FieldByName(name);
    std::vector<std::string> values;
    for (int record = 0; record < Table.RecordSet.RecordCount(); ++record)
        values.push_back(MemValueToText(Table.RecordSet.RecordValue(record, field.Index()), field.DataType()));
    return values;
}

std::vector<int> TRecordFixture::RecIds() const {
    std::vector<int> ids;
    // A null RecId reads as "", on which std::stoi throws.
    for (const std::string& id : Column("RecId"))
        ids.push_back(std::stoi(id));
    return ids;
}

std::vector<int> TRecordFixture::Statuses() const {
    std::vector<int> statuses;
    for (const std::string& status : Column("UpdateStatus"))
        statuses.push_back(std::stoi(status));
    return statuses;
}

TTestFrame::TTestFrame(TRecordFixture& fixture) : FFixture(fixture) {
    BindRecords(&fixture.Entry);
    SetFrameItem(&fixture.Item);
}

std::string TTestFrame::CheckRecord() {
    std::string errors;
    for (const auto& column : FFixture.Table.Columns)
        if (column->IsNull == "Y" && DataSet()->FieldByName(column->ColumnName).AsString().empty())
            errors += column->ColumnCNName + Gbk(" 不能为空") + "\n\r";
    return errors;
}

std::string TTestFrame::CheckAllRecords() {
    std::string errors;
    TMemDataSet& records = *DataSet();
    // Zero or one record gives "", which leaves a single record to CheckRecord.
    if (records.RecordCount() <= 1)
        return errors;
    int number = 0;
    // Numbers records from 1 while walking from First to Eof; the cursor ends at Eof.
    for (records.First(); !records.Eof(); records.Next()) {
        ++number;
        if (std::string found = CheckRecord(); !found.empty())
            errors += Gbk("第") + std::to_string(number) + Gbk("条记录：") + "\r\n" + found;
    }
    return errors;
}

} // namespace vorax::test
