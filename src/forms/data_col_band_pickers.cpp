/*
 * Handles clicks on bound controls and the code trees lent by the editor. ShowCodeList records the
 * rule as FCurrent and sends it down one path. An image opens the photo editor. A column with no
 * code table clears both trees. A multi-choice column fills the check tree, and any other column
 * fills the code tree. PickCode and CheckStateChanged then write into the record for FCurrent, so
 * they act only after a ShowCodeList has set it. BackspaceClear clears a code column in two
 * presses.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <set>

#include "base/memdata.h"
#include "base/text.h"
#include "forms/build_tree.h"
#include "forms/code_picking.h"
#include "forms/controls/text_edit_wrapper.h"
#include "forms/data_col_band.h"
#include "model/template_code.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

TCodeTreeFields TreeFields(const TDataCol& rule) {
    return {rule.CodeTable_Code1, rule.CodeTable_Code1, rule.CodeTable_Code2};
}

// With no code table behind the rule, the tree is emptied before Build runs.
void Fill(TBuildTree& builder, const TDataCol& rule) {
    builder.Fields = TreeFields(rule);
    builder.Source = rule.Code ? &rule.Code->RecordSet : nullptr;
    if (!builder.Source)
        builder.Tree()->clear();
    builder.Build();
}

void ShowOnly(QTreeWidget* shown, QTreeWidget* hidden) {
    if (hidden)
        hidden->hide();
    if (shown)
        shown->show();
}

} // namespace

void TDataColBand::ShowCodeList(TDataCol& rule) {
    // FShowing stops a second click from re-entering while a picker or the photo dialog is still
    // being handled.
    if (!FEditable || FShowing)
        return;
    FShowing = true;
    FCurrent = &rule;
    // The comparison ignores case; TcxImage-bound rules do not take the photo path.
    if (UpperAscii(rule.BoundClassName) == "TIMAGE") {
        ChoosePhoto(rule);
        FShowing = false;
        return;
    }
    if (rule.CodeTable.empty()) {
        if (FCodeTree)
            FCodeTree->clear();
        if (FCheckTree)
            FCheckTree->clear();
    } else if (rule.IsMulti) {
        FillCheckTree(rule);
    } else {
        FillCodeTree(rule);
    }
    if (FMemo)
        FMemo->setPlainText(ToQString(rule.Memo));
    FShowing = false;
}

void TDataColBand::FillCodeTree(TDataCol& rule) {
    if (!FTreeBuilder)
        return;
    // The award class of the project narrows the review groups; without one nothing of a classed table shows.
    if (const TMemField* kind = FDataSet ? FDataSet->FindField("KT_NAMECODE") : nullptr) {
        const std::string value = kind->AsString();
        FTreeBuilder->Filter = value.empty() ? "-1" : value;
    }
    Fill(*FTreeBuilder, rule);
    ShowOnly(FCodeTree, FCheckTree);
}

void TDataColBand::FillCheckTree(TDataCol& rule) {
    if (!FCheckBuilder)
        return;
    Fill(*FCheckBuilder, rule);
    const TMemField* field = FDataSet ? FDataSet->FindField(rule.ColumnName) : nullptr;
    // The stored value is split into choices. An item is checked when its trimmed code, a "-", and
    // its trimmed name match a choice; for example, code "01" and name "Math" match "01-Math".
    const std::vector<std::string> items = SplitChoices(field ? field->AsString() : std::string());
    const std::set<std::string> chosen(items.begin(), items.end());
    // Signals are blocked so that checking items here does not fire itemChanged and write the
    // value straight back.
    const QSignalBlocker blocker(FCheckTree);
    for (QTreeWidgetItemIterator it(FCheckTree); *it; ++it)
        if (const TDataRec* data = FCheckBuilder->DataOf(*it))
            if (chosen.contains(Trim(data->Code) + "-" + Trim(data->Name)))
                (*it)->setCheckState(0, Qt::Checked);
    ShowOnly(FCheckTree, FCodeTree);
}

void TDataColBand::PickCode(QTreeWidgetItem* item) {
    if (!FEditable || !FDataSet || !item || !FCurrent || !FTreeBuilder)
        return;
    const QTreeWidgetItem* parent = item->parent();
    const QTreeWidgetItem* grandParent = parent ? parent->parent() : nullptr;
    // Parent and grandparent are null for top-level items. The flag tells the writer whether a
    // branch or a leaf was picked.
    const TPickedNode picked{FTreeBuilder->DataOf(item), FTreeBuilder->DataOf(parent),
                             FTreeBuilder->DataOf(grandParent), item->childCount() > 0};
    auto* editor = dynamic_cast<TDataEditWrapper*>(BoundControl(*FCurrent));
    // The editor's change handling is suspended only while the code is written, then resumed
    // before the refresh.
    if (editor)
        editor->SetChangeSuspended(true);
    WritePickedCode(*FCurrent, picked, *FDataSet, FTreeBuilder->Fields);
    if (editor)
        editor->SetChangeSuspended(false);
    RefreshBound(*FCurrent);
}

// A check box that may not change (the frame is locked) is put back as it was.
void TDataColBand::CheckStateChanged(QTreeWidgetItem* item) {
    if (!FCheckBuilder || !item)
        return;
    // Qt has already toggled the box, so it is toggled back with signals blocked. This stops the
    // revert from re-entering this method.
    if (!FEditable || !FDataSet || !FCurrent || !FCurrent->IsMulti) {
        const QSignalBlocker blocker(FCheckTree);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    std::vector<TDataRec> leaves;
    // The whole tree is rescanned and only checked leaves count. The written value therefore
    // reflects every check, and checked branch nodes are ignored.
    for (QTreeWidgetItemIterator it(FCheckTree); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked)
            if (const TDataRec* data = FCheckBuilder->DataOf(*it))
                leaves.push_back(*data);
    WriteCheckedCodes(*FCurrent, leaves, *FDataSet, FCheckBuilder->Fields);
    RefreshBound(*FCurrent);
}

// The first Backspace selects the whole code, the next one clears it (and its second column).
void TDataColBand::BackspaceClear(TDataCol& rule, TControlWrapper& control) {
    auto* line = dynamic_cast<TTextEditWrapper*>(&control);
    if (!line || !FDataSet)
        return;
    QLineEdit* edit = line->Edit();
    // An empty editor counts as fully selected, so a single Backspace clears it at once.
    if (edit->selectedText() != edit->text()) {
        edit->selectAll();
        return;
    }
    // Clears the rule's column in the record first, then the editor, and then refreshes the bound
    // control from the record.
    ClearCodeColumn(rule, *FDataSet);
    edit->clear();
    RefreshBound(rule);
}

} // namespace vorax
