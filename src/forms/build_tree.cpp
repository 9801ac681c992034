/*
 * Fills a QTreeWidget from the nodes BuildCodeNodes produces and keeps those nodes in FNodes. Each
 * item is tagged with its node index, so DataOf can map an item back to its data. Subclasses shape
 * the build through Filtered and PrepareItem: the check-tree variant makes items checkable and
 * skips the award-class filter.
 */
#include "forms/build_tree.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "base/memdata.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
// Item data role that holds the item's index into FNodes.
constexpr int kNodeRole = Qt::UserRole + 1;
} // namespace

TBuildTree::TBuildTree(QTreeWidget* tree) : FTree(tree) {}

TBuildTree::~TBuildTree() = default;

void TBuildTree::PrepareItem(QTreeWidgetItem&) const {}

void TBuildCheckTree::PrepareItem(QTreeWidgetItem& item) const {
    item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
    item.setCheckState(0, Qt::Unchecked);
}

void TBuildTree::Build() {
    // Returning early leaves any earlier tree and its nodes in place.
    if (!FTree || !Source || !Source->Active() || Source->IsEmpty())
        return;
    // Blocks the tree's signals while it is cleared and refilled, so listeners see no item changes
    // in the middle of a build.
    const QSignalBlocker blocker(FTree);
    FTree->setUpdatesEnabled(false);
    FTree->clear();
    // Replacing FNodes makes data pointers returned by an earlier DataOf call invalid.
    FNodes = BuildCodeNodes(*Source, Fields, Filtered() ? &Filter : nullptr);
    std::vector<QTreeWidgetItem*> items(FNodes.size());
    QList<QTreeWidgetItem*> roots;
    for (std::size_t index = 0; index < FNodes.size(); ++index) {
        const TCodeNode& node = FNodes[index];
        auto* item = new QTreeWidgetItem(QStringList(ToQString(NodeText(node.Data))));
        item->setData(0, kNodeRole, static_cast<int>(index));
        PrepareItem(*item);
        items[index] = item;
        // A parent's index is always lower than its child's, so the parent's item already exists
        // when the child is attached.
        if (node.Parent < 0)
            roots.append(item);
        else
            items[static_cast<std::size_t>(node.Parent)]->addChild(item);
    }
    FTree->addTopLevelItems(roots);
    FTree->setUpdatesEnabled(true);
}

const TDataRec* TBuildTree::DataOf(const QTreeWidgetItem* item) const {
    // Items of another tree are rejected, because their index would point into a different node
    // list.
    if (!item || item->treeWidget() != FTree)
        return nullptr;
    bool ok = false;
    const int index = item->data(0, kNodeRole).toInt(&ok);
    return ok && index >= 0 && static_cast<std::size_t>(index) < FNodes.size()
               ? &FNodes[static_cast<std::size_t>(index)].Data
               : nullptr;
}

} // namespace vorax
