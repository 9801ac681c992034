#pragma once

#include <QTableView>

class QAbstractProxyModel;

namespace vorax {

class TDataSetModel;

// The read-only grid of a frame: whole rows, one selected at a time, its selection on the record set's
// cursor both ways. It shows the record model itself or a filter over it.
class TRecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit TRecordGrid(QWidget* parent = nullptr);

    // `filter`, when given, sits over `records` and is what the grid shows.
    void ShowRecords(TDataSetModel& records, QAbstractProxyModel* filter = nullptr);
    // Column widths as the grid columns' definitions give them.
    void ApplyColumnWidths();
    // Odd rows RGB(209, 224, 247), a blue header with white text, vertical lines only.
    void ApplyManyRowStyle();

private:
    void SelectCursorRow();
    void MoveCursorTo(const QModelIndex& index);
    int SourceRow(const QModelIndex& index) const;

    TDataSetModel* FRecords = nullptr;
    QAbstractProxyModel* FFilter = nullptr;
    bool FSyncing = false;
};

} // namespace vorax
