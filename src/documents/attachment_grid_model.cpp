/*
 * Serves a vector of attachment rows to a Qt table view as six read-only columns, whose captions
 * come from a fixed array whose size also sets the column count. SetRows replaces the whole vector
 * inside a model reset, so views fetch everything again. RowOf finds a row by file key without
 * regard to case. data adds a tooltip on the description, shading on alternate rows and right
 * alignment for the numeric columns. The delegate paints the default cell first, then a thin grey
 * line on the cell's right edge.
 */
#include "documents/attachment_grid_model.h"

#include "base/text.h"
#include "ui/qt_text.h"

#include <QColor>
#include <QPainter>

#include <array>

namespace vorax {

namespace {

constexpr std::array<const char*, 6> kCaptions{"附件类型", "序号", "附件说明", "文件类型", "文件大小(KB)", "更新日期"};

// Column 5 and any index past it fall to the default branch, where a zero LastTime gives an empty
// cell instead of a formatted date.
QVariant Cell(const TAttachFile& row, int column) {
    switch (column) {
    case 0:
        return ToQString(row.AttachName);
    case 1:
        return row.ID;
    case 2:
        return ToQString(row.Memo);
    case 3:
        return ToQString(row.FileType);
    case 4:
        return row.FileSize;
    default:
        return row.LastTime == 0 ? QString() : ToQString(FormatDate(row.LastTime));
    }
}

} // namespace

// The rows are taken by value and moved in. Indexes a view held before the call are invalid after
// the reset.
void TAttachmentGridModel::SetRows(std::vector<TAttachFile> rows) {
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

// A linear scan in which the first match wins when two rows share a key.
int TAttachmentGridModel::RowOf(const std::string& fileGuid) const {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (SameText(FRows[i].FileGuid, fileGuid))
            return static_cast<int>(i);
    return -1;
}

int TAttachmentGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TAttachmentGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kCaptions.size());
}

QVariant TAttachmentGridModel::data(const QModelIndex& index, int role) const {
    // Rejects an index whose row no longer exists after the rows shrank.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TAttachFile& row = FRows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return Cell(row, index.column());
    if (role == Qt::ToolTipRole && index.column() == 2)
        return ToQString(row.Memo);
    // Rows 1, 3, 5 and so on (the second, fourth, ...) get the pale yellow; the others keep the
    // view's background.
    if (role == Qt::BackgroundRole && index.row() % 2 == 1)
        return QColor(255, 255, 205);
    // Columns 1 (position) and 4 (size in KB) hold numbers.
    if (role == Qt::TextAlignmentRole && (index.column() == 1 || index.column() == 4))
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TAttachmentGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(kCaptions.size()))
        return QString::fromUtf8(kCaptions[static_cast<std::size_t>(section)]);
    return {};
}

void TVerticalLinesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // save and restore keep the pen change from reaching later painting.
    painter->save();
    painter->setPen(QColor(0xd8, 0xd8, 0xd8));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

} // namespace vorax
