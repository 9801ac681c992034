#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "forms/paper_list.h"
#include "forms/record_frame.h"
#include "model/frame_item.h"
#include "model/template_dataset.h"
#include "model/template_table.h"

namespace vorax::test {

struct TColumnDef {
    std::string Name;
    TFieldType Type = TFieldType::Text;
    bool Sort = false;
    bool Required = false;
};

// One form's table, record set, data set entry and frame item, as the loaded model holds them.
class TRecordFixture {
public:
    TRecordFixture(const std::string& formTypeUtf8, int maxRows, const std::vector<TColumnDef>& columns);

    // One record per row, values in column order; "" leaves a field null.
    void AddRows(const std::vector<std::vector<std::string>>& rows);
    // A column's values from the first record to the last.
    std::vector<std::string> Column(const std::string& name) const;
    std::vector<int> RecIds() const;
    std::vector<int> Statuses() const;

    TTemplateTable Table;
    TTemplateDataSet Entry;
    TFrameItem Item;
    TMemDataSet& Records() { return Table.RecordSet; }
};

// The record operations with the hooks recorded; CheckRecord reports required columns left empty as the
// column band does.
class TTestFrame : public TRecordFrame {
public:
    explicit TTestFrame(TRecordFixture& fixture);

    void SetAutoEdit(bool on) override { AutoEdit = on; }
    void SetSourceEnabled(bool on) override { SourceEnabled = on; }
    void SetColumnsEditable(bool on) override { ColumnsEditable = on; }
    std::string CheckRecord() override;
    std::string CheckAllRecords() override;
    void RefreshFilter() override { ++FilterRefreshes; }

    bool AutoEdit = false;
    bool SourceEnabled = true;
    bool ColumnsEditable = false;
    int FilterRefreshes = 0;

private:
    TRecordFixture& FFixture;
};

// A publication frame as the "论著多行" kind builds it.
class TTestPaperFrame : public TTestFrame {
public:
    explicit TTestPaperFrame(TRecordFixture& fixture) : TTestFrame(fixture) {}

    bool AppendRecord(const std::string& sortColumn) override { return Paper.Append(sortColumn); }
    int ConfirmDelete() override { return Paper.ConfirmDelete(); }

    TPaperList Paper{*this};
};

} // namespace vorax::test
