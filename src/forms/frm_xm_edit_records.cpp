// Editability and the record buttons of the project editor.
#include "forms/frm_xm_edit.h"

#include <QPushButton>

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/paper_list.h"
#include "forms/project_saver.h"
#include "forms/record_frame.h"
#include "model/template_data.h"

namespace vorax {

namespace {

// Whether a record of a filtered publication list may move past its neighbour: records typed "Y" stay
// above the others.
bool PublicationMayMove(TMemDataSet& records, bool up) {
    // Without an lw_type field every move is allowed.
    TMemField* type = records.FindField("lw_type");
    if (!type)
        return true;
    // The cursor is moved to peek at the neighbour, then put back on this record.
    const int here = records.RecNo();
    const bool current = type->AsString() == "Y";
    up ? records.Prior() : records.Next();
    const bool neighbour = type->AsString() == "Y";
    records.SetRecNo(here);
    // Moving up, a record not typed "Y" below a "Y" neighbour is refused. Moving down, a "Y"
    // record above a non-"Y" neighbour is refused.
    return up ? !(neighbour && !current) : !(current && !neighbour);
}

} // namespace

void TFrmXmEdit::SetRecordButtons(bool enabled) {
    for (QPushButton* button : {FBtnInsertRecord, FBtnDeleteRecord, FBtnPrior, FBtnNext})
        button->setEnabled(enabled);
}

void TFrmXmEdit::UpdateRecordButtons() {
    TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    // Outside edit state the buttons keep their current enabled state.
    if (!records || !records->EditState())
        return;
    // Within edit state the buttons follow whether the grid is visible.
    SetRecordButtons(FCurrentFrame->GridVisible() && records->EditState());
}

void TFrmXmEdit::SetFormStatues() {
    // Editability comes from the project's status; afterwards the current data set returns to its
    // first record.
    UnableStatues(IsProjectEditable(Inputs.Status));
    if (FCurrentDataSet && !FCurrentDataSet->IsEmpty())
        FCurrentDataSet->First();
}

void TFrmXmEdit::UnableStatues(bool editable) {
    FBtnSave->setEnabled(editable);
    TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    // Multi-row forms switch the record and load buttons, but change the frame's edit state only
    // when it holds records. Big-text forms switch their document buttons, and any other form
    // switches its frame's edit state.
    if (IsFormType("多行自由") || IsFormType("论著多行")) {
        SetRecordButtons(editable);
        FBtnLoad->setEnabled(editable);
        if (records && records->DataSet() && !records->DataSet()->IsEmpty())
            records->SetEditState(editable);
    } else if (IsFormType("大文本")) {
        if (FCurrentFrame)
            FCurrentFrame->SetDocumentButtonsEnabled(editable);
    } else if (records) {
        records->SetEditState(editable);
    }
}

void TFrmXmEdit::SetIsEdit() {
    const TProjectStatus& s = Inputs.Status;
    // Editing stays open only while none of xmiscommit, tjcommit and comtrol is "Y".
    const bool open = s.xmiscommit != "Y" && s.tjcommit != "Y" && s.comtrol != "Y";
    TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    if (records) {
        records->SetEditState(open);
        // Closing also finishes any edit that is in progress.
        if (!open)
            records->FinishEdit();
    }
    FBtnSave->setEnabled(open);
    if (IsFormType("多行自由") || IsFormType("论著多行"))
        SetRecordButtons(open);
    else if (IsFormType("大文本") && FCurrentFrame)
        FCurrentFrame->SetDocumentButtonsEnabled(open);
}

void TFrmXmEdit::FocusFrame() {
    // Leaving the field commits what it holds.
    if (FCurrentFrame && FCurrentFrame->Widget()) {
        if (QWidget* focused = FCurrentFrame->Widget()->focusWidget())
            focused->clearFocus();
        FCurrentFrame->Widget()->setFocus();
    }
}

// Toggles editing: an edit in progress is finished, otherwise edit state starts. Without a data
// set a message is shown and OnEditAfter is not fired.
void TFrmXmEdit::BtnEditClick() {
    FScripts->Fire("OnEditBefore");
    // Single-row free forms hide their grid when edit is pressed.
    if (IsFormType("单行自由") && FCurrentFrame)
        FCurrentFrame->HideGrid();
    if (!IsFormType("大文本")) {
        TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
        if (!records || !records->DataSet()) {
            ShowMessageBox(Inputs.Context.Ui(), Gbk("没有相应的数据集，请填写相应的数据字段信息。"), Gbk("提示"));
            return;
        }
        if (records->EditState())
            records->FinishEdit();
        else
            records->SetEditState(true);
        UpdateRecordButtons();
    }
    FScripts->Fire("OnEditAfter");
}

void TFrmXmEdit::BtnInsertRecordClick() {
    FocusFrame();
    FScripts->Fire("OnAddBefore");
    TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    if (!records)
        return;
    // Insert works even outside edit state by entering it first.
    if (!records->EditState())
        records->SetEditState(true);
    const TTemplateForm* form = FData->Forms.Find(FCurrentItem->FormName);
    // Filtered publication lists add through AddPaperRecord with the source enabled; every other
    // form uses AddRecord.
    if (IsFormType("论著多行") && form && form->IsFilter == "Y") {
        FCurrentFrame->SetSourceEnabled(true);
        records->AddPaperRecord();
    } else {
        records->AddRecord();
    }
}

void TFrmXmEdit::BtnDeleteRecordClick() {
    FocusFrame();
    FScripts->Fire("OnDeleteBefore");
    TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    if (!records)
        return;
    std::string fileName, fileGuid;
    TMemDataSet* set = records->DataSet();
    // The file fields are read before the record is deleted, and only for forms that have
    // materials.
    if (HasMaterials() && set && !set->IsEmpty()) {
        if (TMemField* f = set->FindField("fj_name"))
            fileName = f->AsString();
        if (TMemField* f = set->FindField("fj_guid"))
            fileGuid = f->AsString();
    }
    // The server file goes only when DeleteRecord returns 1, the load button is shown and the
    // record had a file name.
    if (records->DeleteRecord() == 1 && FBtnLoad->isVisible() && !fileName.empty())
        DeleteServerMaterial(Inputs, fileGuid);
}

bool TFrmXmEdit::MovePublication(bool up) {
    const TTemplateForm* form = FData->Forms.Find(FCurrentItem->FormName);
    // FCurrentFrame and its record frame are used unchecked; both callers test them first.
    TRecordFrame* records = FCurrentFrame->Records();
    if (IsFormType("论著多行") && form && form->IsFilter == "Y" && records->DataSet() &&
        !PublicationMayMove(*records->DataSet(), up))
        return false;
    // Returns false when a filtered publication list refuses the move, else the frame's own
    // result.
    return up ? records->MoveUp() : records->MoveDown();
}

void TFrmXmEdit::btnPriorClick() {
    FocusFrame();
    if (FCurrentFrame && FCurrentFrame->Records())
        MovePublication(true);
}

void TFrmXmEdit::btnNextClick() {
    FocusFrame();
    if (FCurrentFrame && FCurrentFrame->Records())
        MovePublication(false);
}

void TFrmXmEdit::BtnSaveClick() {
    FocusFrame();
    Hint().clear();
    FScripts->Fire("OnSaveBefore");
    // Text left in Hint by OnSaveBefore cancels the save; Hint is cleared before and after so
    // nothing carries over.
    if (Hint().empty()) {
        FBtnSave->setEnabled(false);
        TRecordFrame* records = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
        // The cursor position is taken before saving and restored after it, so the user stays on
        // the same record.
        TSavedPosition position = records ? records->SavePosition(std::nullopt) : std::nullopt;
        SaveAndUpload();
        if (records && position)
            records->RestorePosition(position);
        FBtnSave->setEnabled(true);
        FScripts->Fire("OnSaveAfter");
    }
    Hint().clear();
}

void TFrmXmEdit::SaveAndUpload() {
    // The form tree is rebuilt after any outcome but Failed, a local-only save included.
    if (vorax::SaveAndUpload(*FData, *FAwards, Inputs) != TSaveOutcome::Failed)
        RebuildFormTree(false);
}

std::string TFrmXmEdit::checkXmData() {
    // The editor itself serves as the check host; the result is the findings joined into one text.
    return CheckProject(*FData, FItems, *this).Text();
}

} // namespace vorax
