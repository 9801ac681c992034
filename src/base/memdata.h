#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mem_field.h"
#include "packed_record.h"

namespace vorax {

enum class TDataSetState { Inactive, Browse, Edit, Insert };
// Read from the hidden UpdateStatus field: 1 inserted, 2 modified, 3 deleted, anything else unmodified.
enum class TUpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What observers are told, in terms an item model can use directly. Record is a 0-based row;
// Field is a field index, or -1 for the whole record.
enum class TDataEventKind { CursorMoved, RecordChanged, RecordInserted, RecordDeleted, StateChanged, Reset };
struct TDataEvent {
    TDataEventKind Kind;
    int Record = -1;
    int Field = -1;
    bool operator==(const TDataEvent&) const = default;
};

class TDataSetObserver {
public:
    virtual ~TDataSetObserver() = default;
    virtual void DataSetEvent(const TDataEvent& event) = 0;
};

// A record id; stays valid while its record exists.
using TBookmark = std::int32_t;

// An in-memory table with typed fields, a cursor and browse/edit/insert states. Fields 0 and 1
// are the hidden integers RecId and UpdateStatus. A record being inserted is already in the
// list (observers see it at once); Cancel takes it out again.
class TMemDataSet {
public:
    TMemDataSet();
    ~TMemDataSet();
    TMemDataSet(const TMemDataSet&) = delete;
    TMemDataSet& operator=(const TMemDataSet&) = delete;

    // Fields may be added at any time; existing records get null in the new field.
    TMemField& AddField(std::string name, TFieldType type, int size = 0);
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TMemField& Fields(int index) const;
    // Field names match ignoring ASCII case. FieldByName throws TDataSetError when missing.
    TMemField* FindField(std::string_view name) const;
    TMemField& FieldByName(std::string_view name) const;

    void Open();
    // Discards the records.
    void Close();
    bool Active() const { return FState != TDataSetState::Inactive; }
    TDataSetState State() const { return FState; }
    bool Modified() const { return FModified; }

    void Append();
    // Appends and posts one record whose fields are given as texts by field index (nullopt: not given),
    // each converted as SetAsString converts it, with one event per record. For readers of whole data
    // files. A text that does not convert throws before anything is added.
    void AppendTexts(std::span<const std::optional<std::string_view>> texts);
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty() const { return FRecords.empty(); }
    int RecordCount() const { return static_cast<int>(FRecords.size()); }
    // 1-based; 0 when there is no record.
    int RecNo() const { return FCurrent + 1; }
    void SetRecNo(int recNo);

    std::optional<TBookmark> GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    bool GotoBookmark(TBookmark bookmark);
    // Moves to the first record whose field reads as `text`; false leaves the cursor alone.
    bool Locate(std::string_view fieldName, std::string_view text, bool ignoreCase = false);

    TUpdateStatus UpdateStatus() const;
    // A field's value as it was when the current edit began; the current value outside edit state.
    TMemValue OldValue(int field) const;

    void DisableControls();
    // Sends one Reset when the last DisableControls is undone.
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    void AddObserver(TDataSetObserver* observer);
    void RemoveObserver(TDataSetObserver* observer);

    // Current record access for TMemField.
    TMemValue CurrentValue(int field) const;
    // Any record's value without moving the cursor (grids read rows this way); null when out of range.
    TMemValue RecordValue(int record, int field) const;
    // The current record's text in a text field, valid until the record changes; nullopt when the
    // field is null or not a text field.
    std::optional<std::string_view> CurrentText(int field) const;
    void SetCurrentValue(int field, TMemValue value);

private:
    bool Editing() const { return FState == TDataSetState::Edit || FState == TDataSetState::Insert; }
    void CheckActive() const;
    void CheckBrowseMode();
    void BeginNew(int position);
    void MoveTo(int index);
    void SetState(TDataSetState state);
    void Notify(TDataEventKind kind, int record = -1, int field = -1);

    std::vector<std::unique_ptr<TMemField>> FFields;
    TRecordLayout FLayout;
    // Records rest packed; the one being edited or inserted is unpacked in FWorking until Post.
    std::vector<TPackedRecord> FRecords;
    std::vector<TMemValue> FWorking;
    std::vector<TPackValue> FPackScratch;
    std::vector<TDataSetObserver*> FObservers;
    TDataSetState FState = TDataSetState::Inactive;
    int FCurrent = -1;
    bool FEof = true;
    bool FBof = true;
    bool FModified = false;
    bool FStatusWritten = false;
    int FDisableCount = 0;
    std::int32_t FLastRecId = 0;
};

} // namespace vorax
