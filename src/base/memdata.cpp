/*
 * Keeps a record set in memory as packed records, with one cursor, an edit buffer and a list of
 * observers. Fields 0 and 1 are hidden bookkeeping columns, a record id and an update status, that
 * the constructor adds before any user field. Edit, Insert and Append copy or create the current
 * record in FWorking, and TMemField setters write there through SetCurrentValue. Post packs
 * FWorking back, while Cancel discards it. During editing, reads come from FWorking; otherwise
 * they come from the packed record through FLayout. Changes are reported to observers through
 * Notify unless DisableControls has suppressed events.
 */
#include "memdata.h"

#include <algorithm>

#include "text.h"

namespace vorax {

namespace {
constexpr int kRecIdField = 0;
constexpr int kUpdateStatusField = 1;
constexpr std::int32_t kStatusInserted = 1;
constexpr std::int32_t kStatusModified = 2;
} // namespace

TMemDataSet::TMemDataSet() {
    AddField("RecId", TFieldType::Integer);
    AddField("UpdateStatus", TFieldType::Integer);
}

TMemDataSet::~TMemDataSet() = default;

TMemField& TMemDataSet::AddField(std::string name, TFieldType type, int size) {
    int index = FieldCount();
    // Only fields from index 2 on are visible, which hides RecId and UpdateStatus.
    FFields.push_back(std::make_unique<TMemField>(*this, std::move(name), type, size, index, index >= 2));
    // Records packed with the old layout are unpacked before the layout grows.
    std::vector<std::vector<TMemValue>> unpacked;
    unpacked.reserve(FRecords.size());
    // Unpacking must happen before FLayout.AddField, since the packed bytes follow the old layout.
    // Each record then gets a null for the new field and is packed again.
    for (const TPackedRecord& record : FRecords)
        unpacked.push_back(FLayout.Unpack(record.get()));
    FLayout.AddField(type);
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
        unpacked[i].emplace_back();
        FRecords[i] = FLayout.Pack(unpacked[i]);
    }
    if (Editing())
        FWorking.emplace_back();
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
    // Closing discards every record and any pending edit, but the field definitions and FLastRecId
    // stay, so record ids keep growing after a reopen.
    FRecords.clear();
    FWorking.clear();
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
    FWorking.assign(FFields.size(), TMemValue());
    // Each new record takes the next id, even one that is later cancelled, so ids are not reused
    // while the set lives.
    FWorking[kRecIdField] = ++FLastRecId;
    FWorking[kUpdateStatusField] = kStatusInserted;
    // The blank record is packed into place at once, so RecordCount already includes it during
    // Insert state.
    FRecords.insert(FRecords.begin() + position, FLayout.Pack(FWorking));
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

void TMemDataSet::AppendTexts(std::span<const std::optional<std::string_view>> texts) {
    CheckBrowseMode();
    // FPackScratch is a member buffer reused across calls. Fields 0 and 1, and texts that are
    // missing, empty or beyond the field count, stay null.
    FPackScratch.assign(FFields.size(), TPackValue());
    // Texts longer than their field are cut into here; the room is made first so views stay valid.
    std::vector<std::string> cut;
    cut.reserve(FFields.size());
    for (std::size_t i = 2; i < FFields.size() && i < texts.size(); ++i) {
        if (!texts[i] || texts[i]->empty())
            continue;
        const TMemField& field = *FFields[i];
        if (field.DataType() != TFieldType::Text) {
            // A parse error throws before the record is pushed and before FLastRecId moves,
            // leaving the set as CheckBrowseMode left it.
            TMemValue value = MemValueFromText(*texts[i], field.DataType(), field.Size(), field.FieldName());
            std::visit([&](const auto& v) { FPackScratch[i] = TPackValue(v); }, value);
        } else if (texts[i]->size() > static_cast<std::size_t>(field.Size())) {
            FPackScratch[i] =
                std::string_view(cut.emplace_back(CutGbk(*texts[i], static_cast<std::size_t>(field.Size()))));
        } else {
            FPackScratch[i] = *texts[i];
        }
    }
    FPackScratch[kRecIdField] = ++FLastRecId;
    FPackScratch[kUpdateStatusField] = kStatusInserted;
    FRecords.push_back(FLayout.Pack(FPackScratch));
    // This bulk path never enters Insert state: the record is stored as inserted, the cursor moves
    // to it and no StateChanged is sent.
    FCurrent = RecordCount() - 1;
    FBof = FEof = false;
    Notify(TDataEventKind::RecordInserted, FCurrent);
    Notify(TDataEventKind::CursorMoved, FCurrent);
}

void TMemDataSet::Insert() {
    CheckBrowseMode();
    // On an empty set FCurrent is -1, so the new record goes to index 0; otherwise it goes before
    // the current record.
    BeginNew(std::max(FCurrent, 0));
}

void TMemDataSet::Edit() {
    CheckActive();
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        return;
    // Editing an empty set appends a new record instead, which leaves the set in Insert state.
    if (FRecords.empty()) {
        Append();
        return;
    }
    FWorking = FLayout.Unpack(FRecords[static_cast<std::size_t>(FCurrent)].get());
    FModified = false;
    FStatusWritten = false;
    SetState(TDataSetState::Edit);
}

void TMemDataSet::Post() {
    CheckActive();
    if (FState == TDataSetState::Browse)
        return;
    bool statusChanged = false;
    // The status is raised only for an edit that changed something, only when the caller did not
    // write UpdateStatus itself, and only from 0. A stored 0 becomes 2, while 1 (inserted) stays
    // 1.
    if (FState == TDataSetState::Edit && FModified && !FStatusWritten) {
        const auto* status = std::get_if<std::int32_t>(&FWorking[kUpdateStatusField]);
        if (status && *status == 0) {
            FWorking[kUpdateStatusField] = kStatusModified;
            statusChanged = true;
        }
    }
    FRecords[static_cast<std::size_t>(FCurrent)] = FLayout.Pack(FWorking);
    // Changes to ordinary fields were already reported by SetCurrentValue, so only the automatic
    // status change is reported here.
    if (statusChanged)
        Notify(TDataEventKind::RecordChanged, FCurrent, kUpdateStatusField);
    FWorking.clear();
    FModified = false;
    SetState(TDataSetState::Browse);
}

void TMemDataSet::Cancel() {
    CheckActive();
    if (FState == TDataSetState::Edit) {
        // The packed record was never touched.
        FWorking.clear();
        FModified = false;
        SetState(TDataSetState::Browse);
        Notify(TDataEventKind::RecordChanged, FCurrent);
    } else if (FState == TDataSetState::Insert) {
        int removed = FCurrent;
        FRecords.erase(FRecords.begin() + removed);
        FWorking.clear();
        FModified = false;
        SetState(TDataSetState::Browse);
        Notify(TDataEventKind::RecordDeleted, removed);
        // The cursor stays on the same index or moves to the new last record. With four records
        // and the new one at index 1, it lands on 1; removing the only record passes -1.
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
        FWorking.clear();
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
    // The loop walks a copy and checks that each observer is still registered. An observer removed
    // by an earlier one is skipped, and one added during the loop is not told this event.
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
    // Events were dropped, not queued, while disabled, so the last enabling call sends one Reset.
    // Surplus calls are ignored, keeping the count at zero or above.
    if (--FDisableCount == 0)
        Notify(TDataEventKind::Reset);
}

void TMemDataSet::AddObserver(TDataSetObserver* observer) {
    // Null pointers and duplicates are ignored; the set stores the pointers without owning the
    // observers.
    if (observer && std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
        FObservers.push_back(observer);
}

void TMemDataSet::RemoveObserver(TDataSetObserver* observer) {
    std::erase(FObservers, observer);
}

TMemValue TMemDataSet::CurrentValue(int field) const {
    if (FCurrent < 0 || field < 0 || field >= FieldCount())
        return {};
    if (Editing())
        return FWorking[static_cast<std::size_t>(field)];
    return FLayout.Get(FRecords[static_cast<std::size_t>(FCurrent)].get(), field);
}

std::optional<std::string_view> TMemDataSet::CurrentText(int field) const {
    if (FCurrent < 0 || field < 0 || field >= FieldCount() ||
        FFields[static_cast<std::size_t>(field)]->DataType() != TFieldType::Text)
        return std::nullopt;
    if (Editing()) {
        const auto* text = std::get_if<std::string>(&FWorking[static_cast<std::size_t>(field)]);
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    }
    const char* record = FRecords[static_cast<std::size_t>(FCurrent)].get();
    if (FLayout.IsNull(record, field))
        return std::nullopt;
    return FLayout.Text(record, field);
}

TMemValue TMemDataSet::RecordValue(int record, int field) const {
    if (record < 0 || record >= RecordCount() || field < 0 || field >= FieldCount())
        return {};
    // The current record under edit is read from FWorking, and other records from their packed
    // form.
    if (record == FCurrent && Editing())
        return FWorking[static_cast<std::size_t>(field)];
    return FLayout.Get(FRecords[static_cast<std::size_t>(record)].get(), field);
}

void TMemDataSet::SetCurrentValue(int field, TMemValue value) {
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        throw TDataSetError("Dataset not in edit or insert mode");
    Fields(field);
    FWorking[static_cast<std::size_t>(field)] = std::move(value);
    FModified = true;
    // Writing UpdateStatus directly stops Post from setting it to modified.
    if (field == kUpdateStatusField)
        FStatusWritten = true;
    Notify(TDataEventKind::RecordChanged, FCurrent, field);
}

TMemValue TMemDataSet::OldValue(int field) const {
    // While a record is edited, its stored form is still the one from before the edit.
    if (FState == TDataSetState::Edit && field >= 0 && field < FieldCount())
        return FLayout.Get(FRecords[static_cast<std::size_t>(FCurrent)].get(), field);
    // In Insert state the record has no earlier stored form, so the working value is returned.
    return CurrentValue(field);
}

TUpdateStatus TMemDataSet::UpdateStatus() const {
    const TMemValue value = CurrentValue(kUpdateStatusField);
    const auto* status = std::get_if<std::int32_t>(&value);
    // Null and unknown codes read as Unmodified.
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
