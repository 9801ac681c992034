// Loading the project into the editor, the form tree and showing a form.
#include "forms/frm_xm_edit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/control_events.h"
#include "forms/control_script_object.h"
#include "forms/form_tree.h"
#include "forms/paper_list.h"
#include "forms/record_frame.h"
#include "model/template_data.h"
#include "scripthost/script_names.h"

namespace vorax {

namespace {

QString Text(const std::string& gbk) {
    // Template strings pass through Utf8 before they become QStrings.
    return QString::fromStdString(Utf8(gbk));
}

TFrameItem* ItemOf(const QTreeWidgetItem* node) {
    // Each node stores a raw TFrameItem pointer; it stays valid only while FItems holds that item.
    return node ? static_cast<TFrameItem*>(node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

void TFrmXmEdit::LoadEditor(TTemplateData* data, const std::string& formName, TTemplateAWards* awards) {
    // OnLoadBefore goes to the previous load's scripts, so the first load fires nothing here.
    if (FScripts)
        FScripts->Fire("OnLoadBefore");
    FData = data;
    FAwards = awards;
    // Inputs are set whole by the host; the editor's own requests still go where its scripts' do.
    Inputs.Context = FEngine.Context();
    // The control events run the old scripts, so they are dropped before those scripts are
    // replaced.
    FControlEvents.reset();
    FScripts = std::make_unique<TEditorScripts>(FEngine, *data);
    // Local mode alone decides whether the project-info button shows.
    FRzXMEdit->setVisible(Inputs.LocalMode);
    BuildFormTree();
    // With a form name, only ShowForm runs and its scripts are not assembled here; without one,
    // the first item is both shown and given its scripts.
    if (!FItems.Empty()) {
        if (!formName.empty()) {
            ShowForm(formName);
        } else {
            ShowForm(FItems.Items(0).FrameKey);
            AssembleScripts(FItems.Items(0).FrameKey);
        }
    }
    SetFormStatues();
    // SetFormStatues has just set the save button; when saving is disabled, the current records
    // leave the edit state.
    if (!FBtnSave->isEnabled() && FCurrentFrame && FCurrentFrame->Records())
        FCurrentFrame->Records()->SetEditState(false);
    FScripts->Fire("OnLoadAfter");
}

void TFrmXmEdit::BuildFormTree() {
    // Freshness is judged once, before any item is added, and passed unchanged to every form.
    const bool fresh = TreeSetFresh(*FData);
    for (const auto& form : FData->Forms) {
        TTemplateDataSet* entry = FormDataSet(*FData, *form);
        TFrameItem& item = FItems.Add(MakeFrameItem(*FData, *form));
        std::unique_ptr<TEditorFrame> frame;
        // Forms without a frame kind, or any form when no factory was given, still get an item and
        // so still appear in the tree.
        if (FormTypeHasFrame(form->FormType) && FFrameFactory)
            frame = FFrameFactory(*FData, *form, entry, item, FPanelEdit);
        if (frame) {
            FPanelEdit->addWidget(frame->Widget());
            // The items are held by pointer, so this address key stays valid as more items are
            // added.
            FFrames[&item] = std::move(frame);
        }
        SyncTreeVisibility(*FData, *form, fresh);
    }
    AddFormNodes(false);
    if (FData->Info.IsTreeNodeVisible == "Y" && !FData->Info.V_TABLENAME.empty())
        RebuildFormTree(true);
    // setCurrentItem does not emit itemClicked, so this only highlights the node and does not run
    // SelectForm.
    if (FTreeTable->topLevelItemCount() > 0)
        FTreeTable->setCurrentItem(FTreeTable->topLevelItem(0));
}

void TFrmXmEdit::AddFormNodes(bool always) {
    FTreeTable->clear();
    std::vector<QTreeWidgetItem*> made;
    for (const TFormNode& node : FormTreeNodes(*FData, FItems, always)) {
        // Nodes come parent first: Parent is an index into `made` and must point at an earlier
        // node; for example, node 1 with Parent 0 becomes a child of node 0, and -1 makes a
        // top-level node.
        auto* item = node.Parent < 0 ? new QTreeWidgetItem(FTreeTable) : new QTreeWidgetItem(made[node.Parent]);
        item->setText(0, Text(node.Text));
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(node.Item));
        made.push_back(item);
    }
    FTreeTable->expandAll();
}

void TFrmXmEdit::RebuildFormTree(bool force) {
    // Unless forced, the tree is rebuilt only when the filter flag is "Y", and the flag is reset
    // to "N" afterwards.
    if (!force && FData->Info.TreeFilterApplied != "Y")
        return;
    AddFormNodes(true);
    FData->Info.TreeFilterApplied = std::string(1, 'N');
}

void TFrmXmEdit::SelectForm(QTreeWidgetItem* node) {
    TFrameItem* item = ItemOf(node);
    if (item && !FrameOf(*item)) {
        // A form without frame ("说明文字") shows the form of the next node.
        QTreeWidgetItem* next = FTreeTable->itemBelow(node);
        if (!next)
            return;
        FTreeTable->setCurrentItem(next);
        item = ItemOf(next);
    }
    if (!item)
        return;
    FCurrentEntry = FData->DataSets.Find(item->FrameKey);
    ShowForm(item->FrameKey);
    AssembleScripts(item->FrameKey);
    if (!IsFormType("大文本")) {
        SetupPublications();
        const TTemplateForm* form = FData->Forms.Find(item->FormName);
        // Material buttons show only for standard forms whose tip text is not blank.
        const bool materials = form && form->IsStandard == "Y" && !Trim(form->TipText).empty();
        FBtnLoad->setVisible(materials);
        FBtnPre->setVisible(materials);
        SetFormStatues();
        // This runs after SetFormStatues, so a publication form with IsAdd "N" keeps add and
        // delete disabled whatever the status allows.
        if (!FAddAllowed) {
            FBtnInsertRecord->setEnabled(false);
            FBtnDeleteRecord->setEnabled(false);
        }
    } else {
        FBtnLoad->setVisible(false);
        FBtnPre->setVisible(false);
        // Large-text forms load their document instead of record operations, and their buttons
        // follow the project status.
        if (FCurrentFrame)
            FCurrentFrame->LoadDocument(Inputs, *item, *FData);
        if (FCurrentFrame)
            FCurrentFrame->SetDocumentButtonsEnabled(IsProjectEditable(Inputs.Status));
    }
    // A form with no frame or no record operations leaves no cached data set.
    FCurrentDataSet = FCurrentFrame && FCurrentFrame->Records() ? FCurrentFrame->Records()->DataSet() : nullptr;
    FMemoTip->setPlainText(Text(item->Memo));
}

void TFrmXmEdit::SetupPublications() {
    // This is reset on every selection, so only the publication kind can turn adding off.
    FAddAllowed = true;
    if (!IsFormType("论著多行"))
        return;
    const TTemplateForm* form = FData->Forms.Find(FCurrentItem->FormName);
    TPaperList* paper = FCurrentFrame ? FCurrentFrame->Paper() : nullptr;
    if (!form || !paper)
        return;
    // With IsFilter "Y" but a blank type, neither branch runs and the position stays where it was.
    if (form->IsFilter == "Y" && !Trim(form->FieltType).empty()) {
        paper->ApplyFilter(form->FieltType);
    } else if (form->IsFilter != "Y" && FCurrentFrame->Records()->DataSet()) {
        FCurrentFrame->Records()->DataSet()->First();
    }
    FAddAllowed = form->IsAdd != "N";
}

void TFrmXmEdit::ShowForm(const std::string& formName) {
    if (FCurrentFrame) {
        // The pickers are taken back from the old frame before any frame borrows them again.
        FCurrentFrame->LendPickers(nullptr, nullptr, nullptr);
        FTreeCode->clear();
        FMemoTip->clear();
    }
    for (const auto& item : FItems) {
        TEditorFrame* frame = FrameOf(*item);
        // If no frame matches, the previous item and frame stay current, although they have
        // already given back their pickers.
        if (!frame || !SameText(item->FrameKey, formName))
            continue;
        FPanelEdit->setCurrentWidget(frame->Widget());
        FCurrentItem = item.get();
        FCurrentFrame = frame;
        frame->LendPickers(FTreeCode, FCheckTree, FMemoTip);
        break;
    }
    if (TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr) {
        // When saving is disabled, records cannot be edited. The two free many-row kinds are
        // editable only when records exist, and other kinds are switched into the edit state.
        if (!FBtnSave->isEnabled())
            records->SetEditState(false);
        else if (IsFormType("多行自由") || IsFormType("论著多行"))
            records->SetEditState(records->DataSet() && !records->DataSet()->IsEmpty());
        else if (!records->EditState())
            records->SetEditState(true);
    }
    UpdateRecordButtons();
    // SelectForm later overwrites this tip with the item's Memo.
    if (FCurrentItem)
        FMemoTip->setPlainText(Text(FCurrentItem->TipText));
}

void TFrmXmEdit::AssembleScripts(const std::string& formName) {
    const TTemplateForm* form = FCurrentItem ? FData->Forms.Find(FCurrentItem->FormName) : nullptr;
    TScriptNames names = FormScriptNames(*FData, form, FEngine, true);
    if (const TFormControls* built = FCurrentFrame ? FCurrentFrame->Controls() : nullptr)
        UseBuiltControls(names, *built, FEngine);
    // The project inputs override whatever FormScriptNames filled in for these names.
    names.AskNo = Inputs.AskNo;
    names.Year = Inputs.XMYear;
    names.UnitCode = Inputs.AskNoMiddle;
    names.AwardName = FData->Info.AwardName;
    names.AwardCaption = FData->Info.AwardCaption;
    // The old events are dropped first and recreated only when assembly succeeds, so a failed
    // assembly leaves no control events.
    FControlEvents.reset();
    if (FScripts->AssembleScripts(formName, FCurrentItem ? FCurrentItem->FormName : std::string(), names))
        FControlEvents = std::make_unique<TControlEvents>(*FScripts, names);
}

void TFrmXmEdit::LoadafterEvent() {
    // The empty form name still assembles with the current item's form, and OnLoadAfter fires on
    // the freshly assembled scripts.
    AssembleScripts("");
    FScripts->Fire("OnLoadAfter");
}

} // namespace vorax
