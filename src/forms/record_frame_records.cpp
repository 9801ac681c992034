// Deleting, moving, checking and posting the records of TRecordFrame.
#include "forms/record_frame.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/sort_numbers.h"

namespace vorax {

// With no sort column or no record set there is nothing to renumber, and that counts as success. A
// data set error is shown and reported as false.
bool TRecordFrame::Renumber(const std::string& sortColumn) {
    if (sortColumn.empty() || !FDataSet)
        return true;
    try {
        RenumberRecords(*FDataSet, sortColumn);
        return true;
    } catch (const TDataSetError& error) {
        ShowDataError(DialogPort(), error.what(), FDataSet->RecNo());
        return false;
    }
}

int TRecordFrame::ConfirmDelete() {
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return 0;
    int deleted = 0;
    if (ShowMessageBox(DialogPort(), Gbk("删除后数据不可恢复，是否删除？"), Gbk("提示："), TMsgButtons::YesNo,
                       TMsgIcon::Question) == TMsgResult::Yes) {
        FDataSet->Delete();
        deleted = 1;
    }
    // The sort column is read again and the records renumbered whether or not the user agreed to
    // the delete.
    FSortColumn = SortColumn();
    Renumber(FSortColumn);
    return deleted;
}

int TRecordFrame::DeleteRecord() {
    const int deleted = ConfirmDelete();
    // Editing is locked once the last record is gone; AddWithin unlocks it for the next add.
    if (FDataSet && FDataSet->IsEmpty())
        MakeEditable(false);
    return deleted;
}

bool TRecordFrame::MoveUp() {
    return Move(TMoveDirection::Up);
}

bool TRecordFrame::MoveDown() {
    return Move(TMoveDirection::Down);
}

bool TRecordFrame::Move(TMoveDirection direction) {
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return false;
    const int current = FDataSet->RecNo();
    // RecNo is 1-based. With 3 records, Up at record 1 and Down at record 3 are refused.
    if (direction == TMoveDirection::Up ? current <= 1 : current >= FDataSet->RecordCount())
        return false;
    // The sort column is looked up afresh rather than taken from the stored one; without one no
    // move is possible.
    const std::string sortColumn = SortColumn();
    if (sortColumn.empty())
        return false;
    return SwapWithNeighbour(sortColumn, direction);
}

bool TRecordFrame::SwapWithNeighbour(const std::string& sortColumn, TMoveDirection direction) {
    try {
        return ExchangeWithNeighbour(*FDataSet, sortColumn, direction);
    } catch (const std::exception& error) {
        ShowDataError(DialogPort(), error.what(), FDataSet->RecNo());
        return false;
    }
}

bool TRecordFrame::CheckAndLock() {
    // A pending edit is cancelled, not posted, so unsaved input is dropped before the checks run.
    if (FDataSet && FDataSet->Active() && FDataSet->State() != TDataSetState::Browse)
        FDataSet->Cancel();
    if (FDataSet && FDataSet->Active() && !FDataSet->IsEmpty()) {
        // One record is checked as CheckAndPost checks it: the band checks all records only from two on.
        const std::string errors = FDataSet->RecordCount() == 1 ? CheckRecord() : CheckAllRecords();
        if (!errors.empty()) {
            ShowMessageBox(DialogPort(), errors, Gbk("提示"));
            // Returning false here keeps the edit state on, so the user can correct the records.
            return false;
        }
    }
    SetEditState(false);
    return true;
}

std::string TRecordFrame::CheckForm(const std::string& caption) {
    return CheckAndPost(caption);
}

std::string TRecordFrame::CheckAndPost(const std::string& caption) {
    if (!FDataSet || !FDataSet->Active())
        return {};
    // The record checks move the cursor, which posts the pending record: its key is checked before.
    if (!KeyAccepted())
        return {};
    std::string findings;
    if (FDataSet->RecordCount() == 1) {
        if (std::string errors = CheckRecord(); !errors.empty())
            findings = caption + "\n\r" + errors;
    } else if (FDataSet->RecordCount() > 1) {
        if (std::string errors = CheckAllRecords(); !errors.empty())
            findings = caption + "\r\n" + errors;
    }
    // If posting fails, the findings are dropped and "" is returned after the message.
    if (!PostPending())
        return {};
    FSortColumn = SortColumn();
    Renumber(FSortColumn);
    return findings;
}

TSavedPosition TRecordFrame::CurrentBookmark() const {
    return FDataSet ? FDataSet->GetBookmark() : std::nullopt;
}

void TRecordFrame::GotoPosition(TSavedPosition position) {
    // A bookmark that is no longer valid is ignored, and the cursor stays where it is.
    if (FDataSet && position && FDataSet->BookmarkValid(*position))
        FDataSet->GotoBookmark(*position);
}

} // namespace vorax
