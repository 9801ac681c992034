/*
 * A read-only table view that shows a TDataSetModel, either directly or through a proxy filter. It
 * keeps the selected row and the record set's 1-based cursor in step both ways. A selection change
 * moves the cursor through MoveCursorTo. A cursor or model change reselects the row through
 * SelectCursorRow. FSyncing is raised while either side writes, so the echo of that write is
 * ignored instead of looping back.
 */
#include "forms/record_grid.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "forms/data_set_model.h"
#include "forms/data_source.h"

namespace vorax {

namespace {

const char* const kManyRowStyle = R"(
QTableView { background: #ffffff; border: 1px solid #9db4d8; gridline-color: #b4c6e4; outline: 0;
             selection-background-color: rgb(64, 143, 221); selection-color: #ffffff; }
QTableView::item { border: none; border-right: 1px solid #b4c6e4; padding: 0 4px; }
QTableView::item:alternate { background: rgb(209, 224, 247); }
QTableView::item:selected { background: rgb(64, 143, 221); color: #ffffff; }
QHeaderView::section { background: rgb(2, 78, 216); color: #ffffff; border: none;
                       border-right: 1px solid #4f86e6; padding: 3px 4px; }
)";

} // namespace

TRecordGrid::TRecordGrid(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("cxGrid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting stays off so view rows keep record-set order, which the RecNo - 1 row mapping relies
    // on.
    setSortingEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
}

void TRecordGrid::ShowRecords(TDataSetModel& records, QAbstractProxyModel* filter) {
    // Old connections to this grid are removed first, so rebinding does not leave handlers firing
    // twice.
    if (FRecords)
        disconnect(FRecords, nullptr, this, nullptr);
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    FRecords = &records;
    FFilter = filter;
    setModel(filter ? static_cast<QAbstractItemModel*>(filter) : &records);
    connect(&records, &TDataSetModel::CurrentRowChanged, this, &TRecordGrid::SelectCursorRow);
    // Each change of rows or layout reselects the cursor row, because the view's selection may no
    // longer match it.
    connect(model(), &QAbstractItemModel::modelReset, this, &TRecordGrid::SelectCursorRow);
    connect(model(), &QAbstractItemModel::layoutChanged, this, &TRecordGrid::SelectCursorRow);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TRecordGrid::SelectCursorRow);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TRecordGrid::SelectCursorRow);
    connect(model(), &QAbstractItemModel::columnsInserted, this, &TRecordGrid::SelectCursorRow);
    // The selection model is the one setModel created, so this connection has to come after
    // setModel.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MoveCursorTo(current); });
    ApplyColumnWidths();
    SelectCursorRow();
}

void TRecordGrid::ApplyColumnWidths() {
    if (!FRecords)
        return;
    // Column i of the view gets the width of the record model's column i.
    for (int column = 0; column < FRecords->ColumnCount(); ++column)
        setColumnWidth(column, FRecords->Column(column).Width);
}

void TRecordGrid::ApplyManyRowStyle() {
    setAlternatingRowColors(true);
    setShowGrid(false);
    setStyleSheet(QString::fromUtf8(kManyRowStyle));
}

int TRecordGrid::SourceRow(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    // Filter indexes are mapped back to the record model; -1 marks no row.
    return FFilter ? FFilter->mapToSource(index).row() : index.row();
}

void TRecordGrid::SelectCursorRow() {
    const TMemDataSet* records = FRecords ? FRecords->Source().DataSet() : nullptr;
    if (FSyncing || !records || !model())
        return;
    // RecNo 3 selects source row 2, mapped through the filter. A row the filter hides maps to an
    // invalid index, and the selection is cleared.
    QModelIndex row = FRecords->index(records->RecNo() - 1, 0);
    if (FFilter)
        row = FFilter->mapFromSource(row);
    FSyncing = true;
    if (row.isValid()) {
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(row);
    } else {
        selectionModel()->clearSelection();
    }
    FSyncing = false;
}

void TRecordGrid::MoveCursorTo(const QModelIndex& index) {
    TMemDataSet* records = FRecords ? FRecords->Source().DataSet() : nullptr;
    const int row = SourceRow(index);
    // Source row 2 is record 3. If RecNo is already 3, nothing is written.
    if (FSyncing || !records || row < 0 || records->RecNo() == row + 1)
        return;
    FSyncing = true;
    records->SetRecNo(row + 1);
    FSyncing = false;
}

} // namespace vorax
