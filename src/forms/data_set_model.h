#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <string>
#include <vector>

namespace vorax {

class TDataSource;

// One grid column: the field it shows and how its header reads.
struct TGridColumn {
    QString Name;
    std::string FieldName;
    QString Caption;
    int Width = 64;
    Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool Editing = false;
    bool Filtering = false;
};

// Shows the records of a data source's record set in a grid, reading each cell from the record set
// (nothing is copied). Rows follow the source's notifications; a disabled source shows no rows.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSource& source, QObject* parent = nullptr);

    // Returns the new column's index; its settings may be changed through Column() until shown.
    int AddColumn(TGridColumn column);
    TGridColumn& Column(int index) { return FColumns.at(static_cast<std::size_t>(index)); }
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    // Tells attached views that a column's settings changed.
    void ColumnChanged(int index);
    TDataSource& Source() const { return FSource; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The record set's cursor stands on this row now.
    void CurrentRowChanged(int row);

private:
    int RecordRows() const;
    void ResetRows();
    void RowChanged(int record, int field);
    void RowInserted(int record);
    void RowDeleted(int record);

    TDataSource& FSource;
    std::vector<TGridColumn> FColumns;
    int FRows = 0;
};

} // namespace vorax
