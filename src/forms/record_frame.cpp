// Edit state, row limits and adding records of TRecordFrame.
#include "forms/record_frame.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/paper_list.h"
#include "forms/sort_numbers.h"
#include "model/frame_item.h"
#include "model/template_dataset.h"

namespace vorax {

namespace {

// Silent for limits of one row or less: such a form refuses the add without a message.
void ShowRowLimit(TUserInterface& ui, int maxRows) {
    if (maxRows > 1)
        ShowMessageBox(ui, Gbk("最多只允许填写 ") + std::to_string(maxRows) + Gbk(" 行"), Gbk("提示"));
}

} // namespace

bool IsManyRowFormType(const std::string& formType) {
    return formType == Gbk("多行自由") || formType == Gbk("论著多行");
}

// The stored sort column is taken from the newly bound table, so StoredSortColumn follows each
// binding.
void TRecordFrame::BindRecords(const TTemplateDataSet* entry) {
    FDataSet = entry ? entry->RecordSet : nullptr;
    FTable = entry ? entry->Table : nullptr;
    FTableName = entry ? entry->TableName : std::string();
    FSortColumn = SortColumn();
}

std::string TRecordFrame::FormType() const {
    return FFrameItem ? FFrameItem->FormType : std::string();
}

int TRecordFrame::MaxRows() const {
    return FFrameItem ? FFrameItem->BL_MaxRow : 0;
}

std::string TRecordFrame::SortColumn() const {
    return SortColumnOf(FTable);
}

void TRecordFrame::MakeEditable(bool on) {
    SetAutoEdit(on);
    SetColumnsEditable(on);
}

// Switching on goes through BeginEdit, which may add the first record. Switching off only locks
// editing; it neither posts nor cancels a pending change.
void TRecordFrame::SetEditState(bool on) {
    FEditState = on;
    if (on)
        BeginEdit();
    else
        MakeEditable(false);
}

// The flag is set and AfterBeginEdit runs even without an active record set.
void TRecordFrame::BeginEdit() {
    if (FDataSet && FDataSet->Active()) {
        MakeEditable(true);
        // Single-record forms get their record at once.
        if (FDataSet->IsEmpty() && !IsManyRowFormType(FormType()))
            AddRecord();
    }
    FEditState = true;
    AfterBeginEdit();
}

bool TRecordFrame::FinishEdit() {
    return CheckAndLock();
}

bool TRecordFrame::RowLimitReached() {
    if (FTableName.empty() || !FDataSet)
        return false;
    // Example: with MaxRows 5 and 4 records, 5 >= 5 holds, so there is room. With 5 records the
    // limit is reached. Without a frame item MaxRows is 0, so every add is refused.
    if (MaxRows() >= FDataSet->RecordCount() + 1)
        return false;
    ShowRowLimit(DialogPort(), MaxRows());
    return true;
}

bool TRecordFrame::PaperRowLimitReached() {
    if (FTableName.empty() || !FDataSet)
        return false;
    // Only records of paper type "1" count against MaxRows, while every record counts against
    // kPaperRowLimit.
    if (MaxRows() < 1 + CountPaperType(*FDataSet, "1")) {
        ShowRowLimit(DialogPort(), MaxRows());
        return true;
    }
    if (1 + FDataSet->RecordCount() > kPaperRowLimit) {
        ShowMessageBox(DialogPort(), Gbk("论文专著目录最多只允许填写 20 行"), Gbk("提示"));
        return true;
    }
    return false;
}

bool TRecordFrame::AddRecord() {
    return AddWithin(false);
}

bool TRecordFrame::AddPaperRecord() {
    return AddWithin(true);
}

bool TRecordFrame::AddWithin(bool paperLimit) {
    // A pending edit is posted first, so the limits count it and a rejected key stops the add.
    if (!FDataSet || !FDataSet->Active() || !PostPending())
        return false;
    if (paperLimit ? PaperRowLimitReached() : RowLimitReached())
        return false;
    // DeleteRecord locks editing when the last record goes; the first new record added in edit
    // state unlocks it again.
    if (FDataSet->IsEmpty() && FEditState)
        MakeEditable(true);
    return AppendRecord(FSortColumn);
}

// Without a sort column, many-row forms refuse and other forms get 1. The form type compared at
// 485 always gets 1. Every other form gets the column's maximum plus one, e.g. 5 after a maximum
// of 4.
std::optional<int> TRecordFrame::NextSortNumber(const std::string& sortColumn) {
    if (sortColumn.empty()) {
        if (!IsManyRowFormType(FormType()))
            return 1;
        ShowMessageBox(DialogPort(), Gbk("没有设置主键，不能增加"), Gbk("提示"));
        return std::nullopt;
    }
    if (FormType() == Gbk("单行自由"))
        return 1;
    return MaxSortValue(*FDataSet, sortColumn) + 1;
}

bool TRecordFrame::AppendRecord(const std::string& sortColumn) {
    const std::optional<int> number = NextSortNumber(sortColumn);
    if (!number)
        return false;
    // The new record is posted at once, holding only its sort number. A refused number returns
    // before the record set is touched.
    FDataSet->Append();
    if (!sortColumn.empty())
        WriteSortNumber(*FDataSet, sortColumn, *number);
    FDataSet->Post();
    return true;
}

bool TRecordFrame::KeyAccepted() {
    try {
        CheckSortKey(*FDataSet, FSortColumn);
        return true;
    } catch (const TDataSetError& error) {
        ShowDataError(DialogPort(), error.what(), FDataSet->RecNo());
        return false;
    }
}

// In browse state nothing is pending, so the answer is true without posting.
bool TRecordFrame::PostPending() {
    const TDataSetState state = FDataSet->State();
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        return true;
    if (!KeyAccepted())
        return false;
    try {
        FDataSet->Post();
        return true;
    } catch (const TDataSetError& error) {
        ShowDataError(DialogPort(), error.what(), FDataSet->RecNo());
        return false;
    }
}

} // namespace vorax
