/*
 * Handles the attachment page's toolbar buttons and grid double-clicks. Each handler builds a
 * TAttachmentActions over the inputs for one operation, then calls Refill with the affected file's
 * guid so that row stays selected. Fields read through CurrentRow are copied into locals first,
 * because Refill replaces the rows that pointer refers to.
 */
#include "documents/frm_xm_attachment.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/attachment_actions.h"
#include "documents/attachment_grid_model.h"
#include "documents/form_fj_load.h"
#include "model/template_data.h"

#include <QPushButton>

namespace vorax {

void TFrmXMAttachment::AddAttachment() {
    if (!FIn.TemplateData)
        return;
    TAttachmentActions actions(FIn);
    // The file count is capped at the template's AttachNo. With AttachNo 5 and 5 files already
    // present, the message appears and no dialog opens.
    if (actions.FileCount() >= FIn.TemplateData->Info.AttachNo) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("  添加附件失败，已经达到最大的附件上传数！"), Gbk("提示："));
        return;
    }
    TForm_FJLoad intake(this);
    intake.OpenForTypes(*FIn.TemplateData);
    intake.SetSizeLimitFlag(FIn.Status.sbnotuploadsize);
    if (intake.exec() != QDialog::Accepted)
        return;
    // The grid is refilled only when the add succeeds, and the new file's guid selects its row.
    if (actions.AddAttachment(intake.Result()))
        Refill(intake.Result().FileGuid);
}

void TFrmXMAttachment::DeleteAttachment() {
    const TAttachFile* row = CurrentRow();
    // Without a current row the question is never asked, because the || short-circuits.
    if (!row || ShowMessageBox(FIn.Context.Ui(), Gbk("删除后数据不可恢复，是否删除？"), Gbk("提示："),
                               TMsgButtons::YesNo, TMsgIcon::Question) != TMsgResult::Yes)
        return;
    // The ids are copied before Delete because the row pointer refers to the model's rows.
    const std::string attachId = row->AttachID;
    const std::string fileGuid = row->FileGuid;
    if (TAttachmentActions(FIn).Delete(attachId, fileGuid))
        Refill();
}

void TFrmXMAttachment::OpenAttachment() {
    if (const TAttachFile* row = CurrentRow())
        TAttachmentActions(FIn).OpenCopy(*row);
}

void TFrmXMAttachment::SaveAttachments() {
    if (!FIn.TemplateData)
        return;
    // The button is disabled while Save runs and is re-enabled afterwards; Save's result is not
    // used.
    FSave->setEnabled(false);
    TAttachmentActions(FIn).Save();
    FSave->setEnabled(true);
}

void TFrmXMAttachment::Move(int delta) {
    const TAttachFile* row = CurrentRow();
    // Moving needs a type chosen in the tree, so under the root it does nothing. The move is
    // addressed by the type's name, FSelectedName.
    if (!row || !FSelectedAttachId)
        return;
    const std::string fileGuid = row->FileGuid;
    TAttachmentActions(FIn).Move(FSelectedName, fileGuid, delta);
    Refill(fileGuid);
}

void TFrmXMAttachment::ChangeDescription() {
    const TAttachFile* row = CurrentRow();
    if (!row)
        return;
    // The row is copied by value so its fields stay usable through the dialog and the Refill that
    // follows.
    const TAttachFile chosen = *row;
    TForm_FJLoad intake(this);
    // The Save button's enabled state is passed as the flag that tells the dialog whether editing
    // is allowed.
    intake.OpenForDescription(chosen.AttachName, chosen.FileName, chosen.Memo, FSave->isEnabled(), FIn.TemplateData);
    intake.SetSizeLimitFlag(FIn.Status.sbnotuploadsize);
    if (intake.exec() != QDialog::Accepted)
        return;
    TAttachmentActions(FIn).SetDescription(chosen.AttachID, chosen.FileGuid, intake.Result().Memo);
    Refill(chosen.FileGuid);
}

} // namespace vorax
