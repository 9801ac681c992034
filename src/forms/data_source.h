#pragma once

#include <QObject>

#include <string>
#include <string_view>

#include "base/memdata.h"

namespace vorax {

// Sits between one record set and its widgets and grids: re-emits the record set's notifications as
// signals, and is the only way widgets write a field. AutoEdit (off at first) decides whether typing
// may put the record into edit state; a disabled source shows no record.
class TDataSource : public QObject, public TDataSetObserver {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    // Not owned; nullptr detaches. Emits Reset.
    void SetDataSet(TMemDataSet* dataSet);
    TMemDataSet* DataSet() const { return FDataSet; }
    bool AutoEdit() const { return FAutoEdit; }
    // Emits StateChanged, so bound widgets become writable (or read-only) at once.
    void SetAutoEdit(bool autoEdit);
    bool Enabled() const { return FEnabled; }
    // Emits Reset, so every widget and grid re-reads (or blanks).
    void SetEnabled(bool enabled);

    // A current record to show: enabled, an open record set and a record under the cursor.
    bool HasRecord() const;
    TMemField* Field(std::string_view fieldName) const;
    // The current record's field as text; empty without a record or field.
    std::string FieldText(std::string_view fieldName) const;
    // Whether a widget may write now: the record is being edited or inserted, or AutoEdit is on.
    bool CanModify() const;
    // Writes the current record's field as a widget does: puts the record into edit state when needed
    // (only when CanModify). False when nothing was written; throws TConversionError on a bad value.
    bool SetFieldText(std::string_view fieldName, std::string_view text);
    // Puts the record into edit state unless it is already being edited or inserted.
    void EditIfNeeded();

    void DataSetEvent(const TDataEvent& event) override;

signals:
    void CursorMoved(int record);
    void RecordChanged(int record, int field);
    void RecordInserted(int record);
    void RecordDeleted(int record);
    void StateChanged();
    // Everything must be re-read: open, close, enabling, after controls were suspended.
    void Reset();
    // What a data-aware editor listens to: the record under the cursor (or the cursor) changed.
    void CurrentChanged();

private:
    TMemDataSet* FDataSet = nullptr;
    bool FAutoEdit = false;
    bool FEnabled = true;
};

} // namespace vorax
