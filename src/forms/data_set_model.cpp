/*
 * Presents a data source's record set as a Qt table model. Rows are counted from the record set
 * and each cell is read from it when asked, while the columns are a local list of field bindings.
 * The constructor caches the row count and subscribes to the source's signals. A Reset rebuilds
 * the model, insert and delete notifications shift the cached count one row at a time, and a
 * record change repaints its row. Cursor moves are forwarded unchanged as CurrentRowChanged.
 */
#include "forms/data_set_model.h"

#include <QSize>

#include "forms/data_source.h"
#include "ui/qt_text.h"

namespace vorax {

TDataSetModel::TDataSetModel(TDataSource& source, QObject* parent) : QAbstractTableModel(parent), FSource(source) {
    // The row count is cached in FRows instead of being asked of the record set each time, because
    // Qt requires the count to change only between the begin and end calls of an insert, remove or
    // reset.
    FRows = RecordRows();
    connect(&source, &TDataSource::Reset, this, &TDataSetModel::ResetRows);
    connect(&source, &TDataSource::RecordChanged, this, &TDataSetModel::RowChanged);
    connect(&source, &TDataSource::RecordInserted, this, &TDataSetModel::RowInserted);
    connect(&source, &TDataSource::RecordDeleted, this, &TDataSetModel::RowDeleted);
    // This is a signal-to-signal connection, so the cursor's record index passes straight through
    // as the row.
    connect(&source, &TDataSource::CursorMoved, this, &TDataSetModel::CurrentRowChanged);
}

int TDataSetModel::AddColumn(TGridColumn column) {
    const int index = ColumnCount();
    // An invalid parent index marks a top-level table; columns are only ever appended at the end.
    beginInsertColumns({}, index, index);
    FColumns.push_back(std::move(column));
    endInsertColumns();
    return index;
}

void TDataSetModel::ColumnChanged(int index) {
    emit headerDataChanged(Qt::Horizontal, index, index);
    // With zero rows there is no valid index to name, so only the header is refreshed.
    if (FRows > 0)
        emit dataChanged(this->index(0, index), this->index(FRows - 1, index));
}

int TDataSetModel::RecordRows() const {
    const TMemDataSet* dataSet = FSource.DataSet();
    // The count is zero when the source is disabled, detached or closed, so a disabled source
    // shows no rows.
    return FSource.Enabled() && dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    // Rows at or beyond the cached count answer empty. Only display text is served; every other
    // role gets an empty value.
    if (!index.isValid() || index.row() >= FRows || role != Qt::DisplayRole)
        return {};
    const TMemDataSet* dataSet = FSource.DataSet();
    const TMemField* field =
        dataSet ? dataSet->FindField(FColumns[static_cast<std::size_t>(index.column())].FieldName) : nullptr;
    if (!field)
        return {};
    return ToQString(MemValueToText(dataSet->RecordValue(index.row(), field->Index()), field->DataType()));
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TGridColumn& column = FColumns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.Caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.HeaderAlignment);
    if (role == Qt::SizeHintRole)
        return QSize(column.Width, 22);
    return {};
}

void TDataSetModel::ResetRows() {
    beginResetModel();
    FRows = RecordRows();
    endResetModel();
}

// The field index is ignored, and the whole row is repainted from its first to its last column.
void TDataSetModel::RowChanged(int record, int) {
    if (record >= 0 && record < FRows && ColumnCount() > 0)
        emit dataChanged(index(record, 0), index(record, ColumnCount() - 1));
}

void TDataSetModel::RowInserted(int record) {
    // A record equal to FRows is allowed and means an append at the end; with 5 rows, record 5
    // becomes row 5 and FRows turns 6. While the source is disabled the notification is dropped
    // and the count stays 0.
    if (!FSource.Enabled() || record < 0 || record > FRows)
        return;
    beginInsertRows({}, record, record);
    ++FRows;
    endInsertRows();
}

void TDataSetModel::RowDeleted(int record) {
    // A deletion must name an existing row, so the record has to be below FRows.
    if (!FSource.Enabled() || record < 0 || record >= FRows)
        return;
    beginRemoveRows({}, record, record);
    --FRows;
    endRemoveRows();
}

} // namespace vorax
