#pragma once

#include <string>
#include <vector>

#include "forms/code_nodes.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vorax {

class TMemDataSet;

// Fills a tree widget with the codes of a code table (see BuildCodeNodes); owns the data of the nodes it
// made until it builds again or dies.
class TBuildTree {
public:
    explicit TBuildTree(QTreeWidget* tree);
    virtual ~TBuildTree();
    TBuildTree(const TBuildTree&) = delete;
    TBuildTree& operator=(const TBuildTree&) = delete;

    QTreeWidget* Tree() const { return FTree; }
    TCodeTreeFields Fields;
    const TMemDataSet* Source = nullptr;
    int ImageIndex = -1;
    int SelectedIndex = -1;
    // The award-class filter; empty for a new builder.
    std::string Filter;

    // Clears the tree and builds it anew; does nothing without a target or without source records.
    void Build();
    // The data of a node this builder made, or nullptr.
    const TDataRec* DataOf(const QTreeWidgetItem* item) const;

protected:
    virtual bool Filtered() const { return true; }
    virtual void PrepareItem(QTreeWidgetItem& item) const;

private:
    QTreeWidget* FTree;
    std::vector<TCodeNode> FNodes;
};

// The multi-choice tree: every node has a check box; no award-class filter.
class TBuildCheckTree : public TBuildTree {
public:
    using TBuildTree::TBuildTree;

protected:
    bool Filtered() const override { return false; }
    void PrepareItem(QTreeWidgetItem& item) const override;
};

} // namespace vorax
