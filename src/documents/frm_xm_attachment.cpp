/*
 * Builds the attachment page as a toolbar row above a splitter, with the template's attachment
 * types as a tree on the left and a read-only grid of files on the right, and fills both from the
 * template data in the inputs. Each type item stores its type id and file type under item data
 * roles. Clicking a type narrows the grid to that type through Refill, and clicking the root shows
 * every type. ShowAttachments resets the page to the root, hides the move buttons and enables
 * editing from the project status. The button handlers themselves live in the commands file.
 */
#include "documents/frm_xm_attachment.h"

#include "documents/attachment_grid_model.h"
#include "documents/attachment_rows.h"
#include "model/template_data.h"
#include "ui/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorax {

namespace {

// Item data roles on the tree's type items: the type id under UserRole and the file type one role
// above it, so the two values do not overwrite each other.
constexpr int kAttachIdRole = Qt::UserRole;
constexpr int kFileTypeRole = Qt::UserRole + 1;

} // namespace

TFrmXMAttachment::TFrmXMAttachment(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmXMAttachment"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* tools = new QHBoxLayout;
    column->addLayout(tools);
    // The second argument becomes the button's object name, so each button can be looked up by
    // name.
    FAdd = AddTool("添加", "BtnAddAttach");
    FDelete = AddTool("删除", "DelAddAttach");
    FOpen = AddTool("预览", "PreAddAttach");
    FSave = AddTool("保存", "BtnSave");
    FPrior = AddTool("上移记录", "btnPrior");
    FNext = AddTool("下移记录", "btnNext");
    // The layout order comes from this list, not from the order in which the buttons were created.
    for (QPushButton* button : {FAdd, FDelete, FOpen, FSave, FPrior, FNext})
        tools->addWidget(button);
    tools->addStretch(1);

    auto* split = new QSplitter(this);
    column->addWidget(split, 1);
    FTree = new QTreeWidget(split);
    FTree->setObjectName(QStringLiteral("tvAttachType"));
    FTree->setHeaderHidden(true);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView = new QTableView(split);
    FView->setObjectName(QStringLiteral("grdAttachment"));
    FModel = new TAttachmentGridModel(FView);
    FView->setModel(FModel);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    FView->setSortingEnabled(false);
    FView->setShowGrid(false);
    FView->verticalHeader()->hide();
    FView->verticalHeader()->setDefaultSectionSize(24);
    FView->setItemDelegate(new TVerticalLinesDelegate(FView));
    QHeaderView* header = FView->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Column 2 takes the width left over, and every other column keeps the fixed width set below.
    // The Stretch mode overrides Fixed for that one section only.
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    // Pixel widths for columns 0, 1, 3, 4 and 5; column 2 is left out because it stretches.
    for (const auto& [column, width] : {std::pair{0, 150}, {1, 48}, {3, 70}, {4, 100}, {5, 96}})
        header->resizeSection(column, width);
    // The grid (splitter index 1) takes any extra space when the splitter grows; the tree starts
    // at 220 pixels and the grid at 640.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 640});

    connect(FAdd, &QPushButton::clicked, this, &TFrmXMAttachment::AddAttachment);
    connect(FDelete, &QPushButton::clicked, this, &TFrmXMAttachment::DeleteAttachment);
    connect(FOpen, &QPushButton::clicked, this, &TFrmXMAttachment::OpenAttachment);
    connect(FSave, &QPushButton::clicked, this, &TFrmXMAttachment::SaveAttachments);
    connect(FPrior, &QPushButton::clicked, this, &TFrmXMAttachment::MoveUp);
    connect(FNext, &QPushButton::clicked, this, &TFrmXMAttachment::MoveDown);
    // TreeClicked ignores the signal's item argument and reads the tree's current item instead.
    connect(FTree, &QTreeWidget::itemClicked, this, &TFrmXMAttachment::TreeClicked);
    // A double-click on any cell opens the description dialog for that cell's row.
    connect(FView, &QTableView::doubleClicked, this, &TFrmXMAttachment::ChangeDescription);
}

QPushButton* TFrmXMAttachment::AddTool(const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

void TFrmXMAttachment::ShowAttachments() {
    FillTree();
    // FillTree makes the root current, so the selection is cleared here to match it. An empty
    // FSelectedAttachId means the grid shows all types.
    FSelectedAttachId.reset();
    FSelectedName.clear();
    Refill();
    // Moving a file only works inside one type. TreeClicked shows these buttons again when a type
    // is chosen.
    FPrior->hide();
    FNext->hide();
    EnableEditButtons(IsProjectEditable(FIn.Status));
}

void TFrmXMAttachment::EnableEditButtons(bool enabled) {
    for (QPushButton* button : {FAdd, FDelete, FPrior, FNext, FSave})
        button->setEnabled(enabled);
}

void TFrmXMAttachment::FillTree() {
    // The tree is rebuilt on every showing, so each type item's stored id always comes from the
    // current template data.
    FTree->clear();
    auto* root = new QTreeWidgetItem(FTree, {QStringLiteral("附件目录")});
    const QIcon typeIcon = style()->standardIcon(QStyle::SP_DirIcon);
    // Without template data the tree holds only the root item.
    if (FIn.TemplateData)
        for (const auto& info : FIn.TemplateData->AttachInfos) {
            auto* item = new QTreeWidgetItem(root, {ToQString(info->AttachName)});
            item->setIcon(0, typeIcon);
            item->setData(0, kAttachIdRole, ToQString(info->AttachID));
            item->setData(0, kFileTypeRole, ToQString(info->FileType));
        }
    root->setExpanded(true);
    FTree->setCurrentItem(root);
}

void TFrmXMAttachment::TreeClicked() {
    QTreeWidgetItem* item = FTree->currentItem();
    if (!item)
        return;
    // Only type items have a parent; the root is top-level, so clicking it returns the grid to all
    // types.
    const bool isType = item->parent() != nullptr;
    if (isType) {
        FSelectedAttachId = FromQString(item->data(0, kAttachIdRole).toString());
        FSelectedName = FromQString(item->text(0));
    } else {
        FSelectedAttachId.reset();
        FSelectedName.clear();
    }
    // No guid is passed, so the grid selects its first row.
    Refill();
    FPrior->setVisible(isType);
    FNext->setVisible(isType);
}

void TFrmXMAttachment::Refill(const std::string& currentGuid) {
    FModel->SetRows(FIn.TemplateData ? AttachmentRows(FIn.TemplateData->AttachFileLists, FSelectedAttachId)
                                     : std::vector<TAttachFile>{});
    // With a guid, RowOf finds that file's row, and a negative result falls back to row 0. For
    // example, a guid found at row 3 selects row 3, and an empty guid selects row 0.
    const int row = currentGuid.empty() ? 0 : std::max(0, FModel->RowOf(currentGuid));
    // Rows are selected only when the grid has any. An empty grid has no current index, so
    // CurrentRow then returns nullptr.
    if (FModel->rowCount() > 0)
        FView->selectRow(row);
}

const TAttachFile* TFrmXMAttachment::CurrentRow() const {
    const QModelIndex current = FView->currentIndex();
    // This guards against a current index left past the end after SetRows shrank the rows.
    if (!current.isValid() || current.row() >= FModel->rowCount())
        return nullptr;
    // The pointer refers to the model's own rows and stays valid only until the next SetRows, so
    // callers copy the fields they need before calling Refill.
    return &FModel->Rows()[static_cast<std::size_t>(current.row())];
}

} // namespace vorax
