#pragma once

#include "model/attach_file.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <vector>

namespace vorax {

// The attachment grid: type, position, description, file type, size in KB and update date of each row.
class TAttachmentGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<TAttachFile> rows);
    const std::vector<TAttachFile>& Rows() const { return FRows; }
    // The row of the file with this key, -1 when none.
    int RowOf(const std::string& fileGuid) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TAttachFile> FRows;
};

// Draws the grid's vertical lines only, over the model's row colours.
class TVerticalLinesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vorax
