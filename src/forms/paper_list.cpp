/*
 * Keeps the publication list of a record frame in order: type-1 records stay above the others, the
 * grid can be filtered to one lw_type, new records get the next sort number, and deletions close
 * the gap in lw_id. Rows are read by 0-based index through RecordValue, while the cursor's RecNo
 * is 1-based, so the code moves between the two with +1 and -1. ApplyFilter and Append both finish
 * through Reorder, with codes "1" and "2", and ConfirmDelete renumbers the ids before it deletes.
 */
#include "forms/paper_list.h"

#include <charconv>

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/record_frame.h"
#include "forms/sort_numbers.h"

namespace vorax {

namespace {

std::string TextAt(const TMemDataSet& records, int record, const char* fieldName) {
    const TMemField* field = records.FindField(fieldName);
    return field ? MemValueToText(records.RecordValue(record, field->Index()), field->DataType()) : std::string();
}

// The whole trimmed text must be an int: " 7 " gives 7, while "7a" or "" give nothing.
std::optional<int> NumberOf(const std::string& text) {
    int value = 0;
    const std::string trimmed = Trim(text);
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

bool ConfirmPaperDelete(TUserInterface& ui) {
    return ShowMessageBox(ui, Gbk("数据删除后不可恢复，是否删除?"), Gbk("提示"), TMsgButtons::YesNo,
                          TMsgIcon::Question) == TMsgResult::Yes;
}

} // namespace

// Scans every record by row index without moving the cursor, so the frame's current record is
// untouched.
int CountPaperType(const TMemDataSet& records, const std::string& type) {
    int count = 0;
    for (int record = 0; record < records.RecordCount(); ++record)
        count += HasPaperType(records, record, type) ? 1 : 0;
    return count;
}

bool HasPaperType(const TMemDataSet& records, int record, const std::string& type) {
    return TextAt(records, record, "lw_type") == type;
}

int TPaperList::VisibleCount() const {
    const TMemDataSet* records = FFrame.DataSet();
    if (!records)
        return 0;
    // Counts the shown type on every call, so the result follows edits of lw_type at once.
    return Filtering() ? CountPaperType(*records, FFilterType) : records->RecordCount();
}

// Enables the frame's source before refreshing the filter. An empty filtered view disables the
// source again and skips the reordering.
void TPaperList::ApplyFilter(const std::string& type) {
    FFiltering = true;
    FFilterType = type;
    FFrame.SetSourceEnabled(true);
    FFrame.RefreshFilter();
    if (VisibleCount() == 0) {
        FFrame.SetSourceEnabled(false);
        return;
    }
    Reorder("1", false);
}

// The place is the first record not typed "1" and never moves. Example with types [1,2,1,1]: place
// is 1, row 2 rises to 1 giving [1,1a,2,1], then row 3 rises to 1 giving [1,1b,1a,2].
void TPaperList::Reorder(const std::string& code, bool refresh) {
    TMemDataSet* records = FFrame.DataSet();
    if (!records || !records->Active() || records->IsEmpty())
        return;
    int place = -1;
    for (int record = 0; record < records->RecordCount(); ++record) {
        if (!HasPaperType(*records, record, "1")) {
            if (place < 0)
                place = record;
            continue;
        }
        if (place < 0)
            continue;
        // SetRecNo is 1-based, so row `record` is selected as record + 1.
        records->SetRecNo(record + 1);
        // A frame that cannot move (no sort column) leaves the order as it is.
        while (records->RecNo() - 1 > place)
            if (!FFrame.MoveUp())
                return;
    }
    // Only a refresh with a code other than "1" leaves the cursor at the first non-type-1 place
    // (Append passes "2"); otherwise the cursor goes to the first record.
    if (refresh && code != "1" && place >= 0)
        records->SetRecNo(place + 1);
    else
        records->First();
    // Without a filter the cursor always ends on the last record, whatever the lines above chose.
    if (!Filtering())
        records->Last();
}

bool TPaperList::Append(const std::string& sortColumn) {
    TMemDataSet* records = FFrame.DataSet();
    const std::optional<int> number = FFrame.NextSortNumber(sortColumn);
    // Fails without a data set, a sort column or a next sort number, and then appends nothing.
    if (!records || !number || sortColumn.empty())
        return false;
    records->Append();
    WriteSortNumber(*records, sortColumn, *number);
    // While filtered, the new record takes the shown type so that it stays visible in the grid.
    if (Filtering())
        if (TMemField* type = records->FindField("LW_TYPE"))
            type->SetAsString(FFilterType);
    records->Post();
    Reorder("2", true);
    return true;
}

int TPaperList::ConfirmDelete() {
    TMemDataSet* records = FFrame.DataSet();
    if (!records || !records->Active())
        return 0;
    // Asks only when the grid shows at least one record; a "no" still reaches the renumbering of
    // the sort column below.
    if (VisibleCount() > 0 && ConfirmPaperDelete(FFrame.DialogPort())) {
        // Filtered, only a record of the shown type goes (the cursor may stand on another one).
        if (!Filtering() || HasPaperType(*records, records->RecNo() - 1, FFilterType)) {
            // Renumbers before deleting: the following records take the current lw_id onward, so
            // the ids stay gapless once it is gone.
            RenumberIds();
            records->Delete();
        }
        // The filter is refreshed and the source disabled once the last record of the shown type
        // is gone.
        if (Filtering() && VisibleCount() == 0) {
            FFrame.RefreshFilter();
            FFrame.SetSourceEnabled(false);
        }
    }
    FFrame.Renumber(FFrame.StoredSortColumn());
    return 0;
}

void TPaperList::RenumberIds() {
    TMemDataSet& records = *FFrame.DataSet();
    TMemField* id = records.FindField("lw_id");
    const int current = records.RecNo() - 1;
    // A missing lw_id field or a non-numeric current id leaves every id as it is.
    const std::optional<int> first = NumberOf(TextAt(records, current, "lw_id"));
    if (!id || !first)
        return;
    records.DisableControls();
    for (int record = current + 1; record < records.RecordCount(); ++record) {
        // With ids 3,4,5,6 and the cursor on 4 (row 1), row 2 becomes 4 and row 3 becomes 5;
        // deleting row 1 then leaves 3,4,5.
        const std::string number = std::to_string(*first + record - current - 1);
        // Rows that already hold their number are not put into edit.
        if (TextAt(records, record, "lw_id") == number)
            continue;
        records.SetRecNo(record + 1);
        records.Edit();
        id->SetAsString(number);
        records.Post();
    }
    // Returns the cursor to the record it started on, which ConfirmDelete then deletes.
    records.SetRecNo(current + 1);
    records.EnableControls();
}

} // namespace vorax
