#include "memdata.h"

#include <algorithm>

#include "text.h"

namespace vorax {

namespace {
constexpr int kRecIdField = 0;
constexpr int kUpdateStatusField = 1;
constexpr std::int32_t kStatusInserted = 1;
constexpr std::int32_t kStatusModified = 2;
const TMemValue kNullValue;
} // namespace

TMemDataSet::TMemDataSet() {
    AddField("RecId", TFieldType::Integer);
    AddField("UpdateStatus", TFieldType::Integer);
}

TMemDataSet::~TMemDataSet() = default;

TMemField& TMemDataSet::AddField(std::string name, TFieldType type, int size) {
    int index = FieldCount();
    FFields.push_back(std::make_unique<TMemField>(*this, std::move(name), type, size, index, index >= 2));
    for (TRecord& record : FRecords)
        record.resize(FFields.size());
    if (!FBackup.empty())
        FBackup.resize(FFields.size());
    return *FFields.back();
}

TMemField& TMemDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw TDataSetError("Field index out of range: " + std::to_string(index));
    return *FFields[static_cast<std::size_t>(index)];
}

TMemField* TMemDataSet::FindField(std::string_view name) const {
    for (const auto& field : FFields)
        if (SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

TMemField& TMemDataSet::FieldByName(std::string_view name) const {
    if (TMemField* field = FindField(name))
        return *field;
    throw TDataSetError("Field '" + std::string(name) + "' not found");
}

void TMemDataSet::Open() {
    if (Active())
        return;
    FState = TDataSetState::Browse;
    FCurrent = FRecords.empty() ? -1 : 0;
    FBof = true;
    FEof = FRecords.empty();
    Notify(TDataEventKind::Reset);
}

void TMemDataSet::Close() {
    if (!Active())
        return;
    FRecords.clear();
    FBackup.clear();
    FState = TDataSetState::Inactive;
    FCurrent = -1;
    FBof = FEof = true;
    FModified = false;
    Notify(TDataEventKind::Reset);
}

void TMemDataSet::CheckActive() const {
    if (!Active())
        throw TDataSetError("Cannot perform this operation on a closed dataset");
}

// Leaving a record posts it when it was changed and drops it otherwise, as data-aware code expects.
void TMemDataSet::CheckBrowseMode() {
    CheckActive();
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

void TMemDataSet::BeginNew(int position) {
    TRecord record(FFields.size());
    record[kRecIdField] = ++FLastRecId;
    record[kUpdateStatusField] = kStatusInserted;
    FRecords.insert(FRecords.begin() + position, std::move(record));
    FCurrent = position;
    FBof = FEof = false;
    FModified = false;
    FStatusWritten = false;
    Notify(TDataEventKind::RecordInserted, position);
    Notify(TDataEventKind::CursorMoved, position);
    SetState(TDataSetState::Insert);
}

void TMemDataSet::Append() {
    CheckBrowseMode();
    BeginNew(RecordCount());
}

void TMemDataSet::Insert() {
    CheckBrowseMode();
    BeginNew(std::max(FCurrent, 0));
}

void TMemDataSet::Edit() {
    CheckActive();
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        return;
    if (FRecords.empty()) {
        Append();
        return;
    }
    FBackup = FRecords[static_cast<std::size_t>(FCurrent)];
    FModified = false;
    FStatusWritten = false;
    SetState(TDataSetState::Edit);
}

void TMemDataSet::Post() {
    CheckActive();
    if (FState == TDataSetState::Browse)
        return;
    TRecord& record = FRecords[static_cast<std::size_t>(FCurrent)];
    if (FState == TDataSetState::Edit && FModified && !FStatusWritten) {
        const auto* status = std::get_if<std::int32_t>(&record[kUpdateStatusField]);
        if (status && *status == 0) {
            record[kUpdateStatusField] = kStatusModified;
            Notify(TDataEventKind::RecordChanged, FCurrent, kUpdateStatusField);
        }
    }
    FBackup.clear();
    FModified = false;
    SetState(TDataSetState::Browse);
}

void TMemDataSet::Cancel() {
    CheckActive();
    if (FState == TDataSetState::Edit) {
        FRecords[static_cast<std::size_t>(FCurrent)] = std::move(FBackup);
        FBackup.clear();
        FModified = false;
        SetState(TDataSetState::Browse);
        Notify(TDataEventKind::RecordChanged, FCurrent);
    } else if (FState == TDataSetState::Insert) {
        int removed = FCurrent;
        FRecords.erase(FRecords.begin() + removed);
        FModified = false;
        SetState(TDataSetState::Browse);
        Notify(TDataEventKind::RecordDeleted, removed);
        MoveTo(std::min(removed, RecordCount() - 1));
    }
}

void TMemDataSet::Delete() {
    CheckActive();
    if (FState == TDataSetState::Insert) {
        Cancel();
        return;
    }
    if (FRecords.empty())
        throw TDataSetError("Cannot delete from an empty dataset");
    if (FState == TDataSetState::Edit) {
        FBackup.clear();
        FModified = false;
        SetState(TDataSetState::Browse);
    }
    int removed = FCurrent;
    FRecords.erase(FRecords.begin() + removed);
    Notify(TDataEventKind::RecordDeleted, removed);
    MoveTo(std::min(removed, RecordCount() - 1));
}

void TMemDataSet::SetState(TDataSetState state) {
    if (FState == state)
        return;
    FState = state;
    Notify(TDataEventKind::StateChanged);
}

void TMemDataSet::Notify(TDataEventKind kind, int record, int field) {
    if (FDisableCount > 0)
        return;
    TDataEvent event{kind, record, field};
    // An observer may remove itself while being told.
    std::vector<TDataSetObserver*> observers = FObservers;
    for (TDataSetObserver* observer : observers)
        if (std::find(FObservers.begin(), FObservers.end(), observer) != FObservers.end())
            observer->DataSetEvent(event);
}

void TMemDataSet::DisableControls() {
    ++FDisableCount;
}

void TMemDataSet::EnableControls() {
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0)
        Notify(TDataEventKind::Reset);
}

void TMemDataSet::AddObserver(TDataSetObserver* observer) {
    if (observer && std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
        FObservers.push_back(observer);
}

void TMemDataSet::RemoveObserver(TDataSetObserver* observer) {
    std::erase(FObservers, observer);
}

const TMemValue& TMemDataSet::CurrentValue(int field) const {
    if (FCurrent < 0 || field < 0 || field >= FieldCount())
        return kNullValue;
    return FRecords[static_cast<std::size_t>(FCurrent)][static_cast<std::size_t>(field)];
}

const TMemValue& TMemDataSet::RecordValue(int record, int field) const {
    if (record < 0 || record >= RecordCount() || field < 0 || field >= FieldCount())
        return kNullValue;
    return FRecords[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

void TMemDataSet::SetCurrentValue(int field, TMemValue value) {
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        throw TDataSetError("Dataset not in edit or insert mode");
    Fields(field);
    FRecords[static_cast<std::size_t>(FCurrent)][static_cast<std::size_t>(field)] = std::move(value);
    FModified = true;
    if (field == kUpdateStatusField)
        FStatusWritten = true;
    Notify(TDataEventKind::RecordChanged, FCurrent, field);
}

const TMemValue& TMemDataSet::OldValue(int field) const {
    if (FState == TDataSetState::Edit && field >= 0 && field < static_cast<int>(FBackup.size()))
        return FBackup[static_cast<std::size_t>(field)];
    return CurrentValue(field);
}

TUpdateStatus TMemDataSet::UpdateStatus() const {
    const auto* status = std::get_if<std::int32_t>(&CurrentValue(kUpdateStatusField));
    switch (status ? *status : 0) {
    case 1:
        return TUpdateStatus::Inserted;
    case 2:
        return TUpdateStatus::Modified;
    case 3:
        return TUpdateStatus::Deleted;
    default:
        return TUpdateStatus::Unmodified;
    }
}

} // namespace vorax
