// The preview page's buttons.
#include "documents/frm_pre_view.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/busy_button.h"
#include "documents/form_gif_tip.h"
#include "documents/preview_actions.h"
#include "forms/frm_xm_edit.h"

#include <QPushButton>

namespace vorax {

namespace {

bool Confirmed(TUserInterface& ui, const char* question) {
    return ShowMessageBox(ui, Gbk(question), Gbk("提示"), TMsgButtons::YesNo) == TMsgResult::Yes;
}

} // namespace

void TFrmPreView::BtnCheckDataClick() {
    TBusyButton busy(FCheckData);
    const std::string errors = TPreviewActions(FIn).CheckProject();
    if (!errors.empty())
        FIn.Context.Ui().ShowTip(errors);
    else
        ShowMessageBox(FIn.Context.Ui(), Gbk("数据校验成功！"), Gbk("提示"));
    // The hints carried the scripts' messages for this check only.
    setToolTip(QString());
    if (FIn.Editor)
        FIn.Editor->Hint().clear();
}

void TFrmPreView::PostOkClick() {
    if (!Confirmed(FIn.Context.Ui(), "是否确认提交？"))
        return;
    FPostOk->setEnabled(false);
    const TPreviewActions actions(FIn);
    if (FIn.Editor)
        FIn.Editor->Scripts().Fire("OnPassDocBefore");
    bool committed = false;
    if (actions.SaveAndUpload()) {
        const std::string errors = actions.CheckProject();
        if (!errors.empty()) {
            FIn.Context.Ui().ShowTip(errors);
        } else {
            // A refused commit leaves the page as it was, also in the department's edit mode: the project
            // must never look submitted when the server did not take it.
            if (actions.Commit("Y") == "1") {
                ShowMessageBox(FIn.Context.Ui(), Gbk("项目提交成功！"), Gbk("提示"));
                ApplySubmitted(FDisplay, FIn.Status.sbrecommit == "Y");
                FCommitState = "Y";
            }
            committed = true;
        }
    }
    if (committed && FIn.Editor)
        FIn.Editor->Scripts().Fire("OnPassDocAfter");
    FDisplay.PostOk.Enabled = true;
    Render();
}

void TFrmPreView::PostCancelClick() {
    if (!Confirmed(FIn.Context.Ui(), "是否取消提交？"))
        return;
    if (TPreviewActions(FIn).Commit("N") != "1")
        return;
    ShowMessageBox(FIn.Context.Ui(), Gbk("项目取消提交成功！"), Gbk("提示"));
    ApplyWithdrawn(FDisplay);
    FCommitState = "N";
    Render();
}

void TFrmPreView::btnBuildPDFClick() {
    if (!Confirmed(FIn.Context.Ui(), "在生成之前请先确认是否保存，否则生成的PDF文件数据可能不全，是否生成PDF文件?"))
        return;
    const std::string kind = FCommitState == "Y" ? "1" : "0";
    const TPreviewActions actions(FIn);
    FBuildPdf->setEnabled(false);
    const std::string state = actions.RequestPdf(kind).State;
    if (state != "1" && state != "-7") {
        FBuildPdf->setEnabled(FDisplay.BuildPdf.Enabled);
        return;
    }
    // The dialog waits in the window's event loop, so the page keeps painting while the server works.
    auto* tip = new TForm_GifTip(actions.Job(kind), this);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    connect(tip, &QDialog::finished, this, [this] { FBuildPdf->setEnabled(FDisplay.BuildPdf.Enabled); });
    tip->Start();
    tip->open();
}

void TFrmPreView::BtnPreviewClick() {
    Download(FPreview, "0");
}

void TFrmPreView::BtnFinalClick() {
    Download(FFinal, "1");
}

void TFrmPreView::Download(QPushButton* button, const std::string& kind) {
    TBusyButton busy(button);
    TPreviewActions(FIn).DownloadPdf(kind);
}

} // namespace vorax
