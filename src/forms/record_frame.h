#pragma once

#include <optional>
#include <string>

#include "base/memdata.h"
#include "base/user_interface.h"
#include "forms/record_swap.h"

namespace vorax {

struct TFrameItem;
struct TTemplateDataSet;
struct TTemplateTable;

// A record position kept across a save; empty when the frame keeps none.
using TSavedPosition = std::optional<TBookmark>;

// The record operations of a form's frame, acting on its record set apart from any widget. The frame that
// shows the records answers the hooks at the end with its data source and column band.
class TRecordFrame {
public:
    virtual ~TRecordFrame() = default;

    // Where the frame's messages and questions go: the port of the editor showing it.
    virtual TUserInterface& DialogPort() const { return Ui(); }

    void SetFrameItem(TFrameItem* item) { FFrameItem = item; }
    TFrameItem* FrameItem() const { return FFrameItem; }
    TMemDataSet* DataSet() const { return FDataSet; }
    void SetEditState(bool on);
    bool EditState() const { return FEditState; }
    int MaxRows() const;
    // Looked up in the table's definitions; StoredSortColumn is the one the last lookup kept.
    std::string SortColumn() const;
    const std::string& StoredSortColumn() const { return FSortColumn; }
    bool RowLimitReached();
    bool PaperRowLimitReached();
    bool AddPaperRecord();
    // Empty after the missing-sort-column message: the caller then adds nothing.
    std::optional<int> NextSortNumber(const std::string& sortColumn);
    bool Renumber(const std::string& sortColumn);
    bool SwapWithNeighbour(const std::string& sortColumn, TMoveDirection direction);

    virtual bool AddRecord();
    virtual bool AppendRecord(const std::string& sortColumn);
    virtual void BeginEdit();
    virtual bool AfterBeginEdit() { return true; }
    virtual bool FinishEdit();
    virtual bool CheckAndLock();
    virtual int DeleteRecord();
    virtual int ConfirmDelete();
    // Both return the check's findings, headed by the caption; empty when there are none.
    virtual std::string CheckForm(const std::string& caption);
    virtual std::string CheckAndPost(const std::string& caption);
    virtual TSavedPosition SavePosition(TSavedPosition value) { return value; }
    virtual void RestorePosition(TSavedPosition) {}
    virtual bool MoveUp();
    virtual bool MoveDown();

    // What the data source and the column band do for these operations.
    virtual void SetAutoEdit(bool on) = 0;
    virtual void SetSourceEnabled(bool on) = 0;
    virtual void SetColumnsEditable(bool on) = 0;
    virtual std::string CheckRecord() = 0;
    virtual std::string CheckAllRecords() = 0;
    // The grid's record filter is applied again (publication lists).
    virtual void RefreshFilter() {}

protected:
    // The record set and table of a data set entry; nullptr leaves the frame without records.
    void BindRecords(const TTemplateDataSet* entry);
    std::string FormType() const;
    TSavedPosition CurrentBookmark() const;
    void GotoPosition(TSavedPosition position);

private:
    bool AddWithin(bool paperLimit);
    void MakeEditable(bool on);
    // A sort number the user typed into the pending record must be unique; false after saying so.
    bool KeyAccepted();
    // Posts a pending edit or insert; false after showing why it failed.
    bool PostPending();
    bool Move(TMoveDirection direction);

    TFrameItem* FFrameItem = nullptr;
    TMemDataSet* FDataSet = nullptr;
    const TTemplateTable* FTable = nullptr;
    std::string FTableName;
    std::string FSortColumn;
    bool FEditState = false;
};

// "多行自由" and "论著多行": forms that start empty and number their records.
bool IsManyRowFormType(const std::string& formType);

} // namespace vorax
