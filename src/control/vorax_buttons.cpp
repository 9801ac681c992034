// The header's page buttons and the host event.
#include "control/vorax.h"

#include "base/user_interface.h"

#include <QToolButton>

#include "control/control_header.h"
#include "control/preview_page.h"
#include "documents/frm_xm_attachment.h"
#include "forms/frm_xm_edit.h"
#include "model/template_data.h"

namespace vorax {

// The preview page's submitted flag is copied into the shared status only when the preview reports
// one, so an empty answer never clears xmiscommit.
void TVORAX::SyncCommitState() {
    if (FPreview && !FPreview->Submitted().empty())
        FState.Status.xmiscommit = FPreview->Submitted();
}

void TVORAX::BtnXMTextClick() {
    const auto scope = Scope();
    // Local projects keep their status as it is; server projects first pick up the preview's
    // submitted flag.
    if (!FState.LocalMode)
        SyncCommitState();
    // Page 0 is the text page; the current page stays as it was when no page exists.
    if (!FPages.empty())
        FCurrentPage = 0;
    ShowXMEdit(false);
    FHeader->SelectHeaderButton(FHeader->BtnXMText);
}

void TVORAX::BtnXMAttachmentClick() {
    const auto scope = Scope();
    if (!FState.LocalMode)
        SyncCommitState();
    // Without a loaded project the attachment page is not shown, yet the header button below is
    // still selected.
    if (FAttachment && FTemplateData && FAwards) {
        FCurrentPage = 1;
        TAttachPageInputs inputs;
        inputs.TemplateData = FTemplateData;
        inputs.BaseURL = FState.BaseURL;
        inputs.XMGUID = FState.XMGUID;
        inputs.RWGUID = FState.RWGUID;
        inputs.WorkFolder = FState.WorkFolder;
        inputs.XMCheckCode = FState.XMCheckCode;
        inputs.Status = FState.Status;
        inputs.IsTJEdit = FState.IsTJEdit;
        inputs.LocalMode = FState.LocalMode;
        inputs.Context = FContext;
        // For a local project with a nonzero BreakPointNum, the attachment page is told the
        // project is committed. The override goes into inputs only, and FState keeps its own
        // value.
        if (FState.LocalMode && FTemplateData->Info.BreakPointNum != 0)
            inputs.Status.xmiscommit = std::string(1, 'Y');
        FAttachment->SetInputs(inputs);
        FAttachment->ShowAttachments();
        ShowPage(1);
    }
    FHeader->SelectHeaderButton(FHeader->BtnXMAttachment);
}

void TVORAX::BtnPreviewClick() {
    const auto scope = Scope();
    // Unlike the other two pages, the preview syncs the commit flag in local mode too.
    SyncCommitState();
    if (FPreview && FTemplateData && FAwards) {
        FCurrentPage = 2;
        TPreviewInputs inputs;
        inputs.TemplateData = FTemplateData;
        inputs.Awards = FAwards.get();
        inputs.Editor = FEditor;
        inputs.BaseURL = FState.BaseURL;
        inputs.XMGUID = FState.XMGUID;
        inputs.RWGUID = FState.RWGUID;
        inputs.XMCheckCode = FState.XMCheckCode;
        inputs.XMASKNO = FState.XMASKNO;
        inputs.XMYear = FState.XMYear;
        inputs.WorkFolder = FState.WorkFolder;
        inputs.Status = FState.Status;
        inputs.ServerTjcommit = FState.ServerTjcommit;
        inputs.IsTJEdit = FState.IsTJEdit;
        inputs.LocalMode = FState.LocalMode;
        inputs.Context = FContext;
        FPreview->ShowPreview(inputs, FState.Commit1Text, FState.Commit2Text);
        ShowPage(2);
    }
    FHeader->SelectHeaderButton(FHeader->BtnPreview);
}

void TVORAX::BtnAboutTextClick() {
    // The automation object relays the control's ClickBtn as OnClickBtn, which is how this reaches
    // the host.
    emit ClickBtn(QStringLiteral("hello word"));
    FHeader->SelectHeaderButton(FHeader->BtnAboutText);
}

} // namespace vorax
