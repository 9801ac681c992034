/*
 * Observes at most one record set and turns its events into Qt signals, adding CurrentChanged
 * wherever the current record may have changed. Attaching, detaching and enabling all end in a
 * synthesized Reset event, so listeners re-read from scratch. Writes go through SetFieldText,
 * which checks CanModify and then calls EditIfNeeded before setting the field.
 */
#include "forms/data_source.h"

namespace vorax {

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource() {
    // Unregisters itself so the record set holds no observer pointer to a destroyed source.
    if (FDataSet)
        FDataSet->RemoveObserver(this);
}

void TDataSource::SetDataSet(TMemDataSet* dataSet) {
    if (FDataSet == dataSet)
        return;
    // The old record set is detached before the new one is attached, so at most one registration
    // exists.
    if (FDataSet)
        FDataSet->RemoveObserver(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->AddObserver(this);
    // The Reset is routed through DataSetEvent like a record set event, so Reset and
    // CurrentChanged go out even when detaching to nullptr.
    DataSetEvent({TDataEventKind::Reset});
}

void TDataSource::SetEnabled(bool enabled) {
    if (FEnabled == enabled)
        return;
    FEnabled = enabled;
    DataSetEvent({TDataEventKind::Reset});
}

void TDataSource::SetAutoEdit(bool autoEdit) {
    if (FAutoEdit == autoEdit)
        return;
    FAutoEdit = autoEdit;
    emit StateChanged();
}

bool TDataSource::HasRecord() const {
    return FEnabled && FDataSet && FDataSet->Active() && !FDataSet->IsEmpty();
}

TMemField* TDataSource::Field(std::string_view fieldName) const {
    return FDataSet && !fieldName.empty() ? FDataSet->FindField(fieldName) : nullptr;
}

std::string TDataSource::FieldText(std::string_view fieldName) const {
    if (!HasRecord())
        return {};
    TMemField* field = Field(fieldName);
    return field ? field->AsString() : std::string();
}

bool TDataSource::CanModify() const {
    if (!FEnabled || !FDataSet || !FDataSet->Active())
        return false;
    const TDataSetState state = FDataSet->State();
    // With AutoEdit on, a browsing record counts as modifiable, and EditIfNeeded puts it into edit
    // state on the first write.
    return state == TDataSetState::Edit || state == TDataSetState::Insert || FAutoEdit;
}

void TDataSource::EditIfNeeded() {
    // This requires an attached record set; SetFieldText reaches it only after CanModify has
    // checked for one.
    const TDataSetState state = FDataSet->State();
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        FDataSet->Edit();
}

bool TDataSource::SetFieldText(std::string_view fieldName, std::string_view text) {
    TMemField* field = Field(fieldName);
    if (!field || !CanModify())
        return false;
    // In browse state an unchanged value is not written, so re-setting the shown text never starts
    // an edit. In edit or insert state an equal value is still written.
    if (field->AsString() == text && FDataSet->State() == TDataSetState::Browse)
        return false;
    EditIfNeeded();
    field->SetAsString(text);
    return true;
}

void TDataSource::DataSetEvent(const TDataEvent& event) {
    switch (event.Kind) {
    case TDataEventKind::CursorMoved:
        emit CursorMoved(event.Record);
        emit CurrentChanged();
        break;
    case TDataEventKind::RecordChanged:
        emit RecordChanged(event.Record, event.Field);
        // Event records are compared with RecNo() - 1; for example, record 2 counts as current
        // when RecNo returns 3, and only then do editors re-read.
        if (FDataSet && event.Record == FDataSet->RecNo() - 1)
            emit CurrentChanged();
        break;
    case TDataEventKind::RecordInserted:
        // Unlike deletion and reset, an insertion emits no CurrentChanged.
        emit RecordInserted(event.Record);
        break;
    case TDataEventKind::RecordDeleted:
        emit RecordDeleted(event.Record);
        emit CurrentChanged();
        break;
    case TDataEventKind::StateChanged:
        emit StateChanged();
        break;
    case TDataEventKind::Reset:
        emit Reset();
        emit CurrentChanged();
        break;
    }
}

} // namespace vorax
