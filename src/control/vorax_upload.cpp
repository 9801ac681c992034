// Local mode: the upload of the whole project in resumable blocks, and its cancellation.
#include "control/vorax.h"

#include <QToolButton>

#include <cstdlib>

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "control/control_header.h"
#include "documents/frm_xm_attachment.h"
#include "forms/data_check.h"
#include "forms/frm_xm_edit.h"
#include "model/build_data_file.h"
#include "model/project_values.h"
#include "model/template_data.h"
#include "server/up_and_load.h"

namespace vorax {

// A set, non-empty environment variable wins over the loopback default.
std::string LocalUploadUrl() {
    if (const char* url = std::getenv("VORAX_UPLOAD_URL"); url && *url)
        return url;
    return "http://127.0.0.1:8090/xmdatareg/tamor/web/tempupload.php";
}

// The script hooks fire only when an editor is present. BreakPointNum 0 stamps, saves, checks,
// builds and uploads. A positive value resumes without rebuilding. A negative value uploads
// nothing.
void TVORAX::BtnUpPostClick() {
    const auto scope = Scope();
    const bool editorFound = FCurrentPage >= 0 && FTemplateData && FAwards && FEditor;
    if (editorFound)
        FEditor->Scripts().Fire("OnPassDocBefore");
    if (!FState.LocalMode)
        SyncCommitState();
    if (FTemplateData && FTemplateData->Info.BreakPointNum == 0) {
        FTemplateData->Info.XMVersion =
            TDataCheck().MakeVersionStamp(*FTemplateData, FState.XMCheckCode, FState.XMYear);
        SaveXMData();
        if (CheckWholeProject() && BuildUploadPackage())
            UploadPackage();
    } else if (FTemplateData && FTemplateData->Info.BreakPointNum > 0) {
        UploadPackage();
    }
    FHeader->SelectHeaderButton(FHeader->BtnUpPost);
    if (editorFound)
        FEditor->Scripts().Fire("OnPassDocAfter");
}

// Passes when there is no editor. Any trimmed finding text blocks the upload and is shown as a
// tip.
bool TVORAX::CheckWholeProject() {
    if (!FEditor)
        return true;
    const std::string findings = Trim(FEditor->checkXmData());
    if (findings.empty())
        return true;
    Port().ShowTip(findings);
    return false;
}

bool TVORAX::BuildUploadPackage() {
    TBuildDataFile builder(FContext);
    builder.AskNo = FState.XMASKNO;
    builder.XMVersion = FTemplateData->Info.XMVersion;
    builder.ProjectName = FirstValueOf(*FTemplateData, "XM_NAME");
    builder.AwardName = FTemplateData->Info.AwardName;
    builder.TemplateAskNo = FTemplateData->Info.TemplateAskNo;
    // Set before the write, and not reset when the write throws.
    FTemplateData->Info.IsCheckPro = true;
    try {
        builder.WriteUploadPackage(FState.WorkFolder);
        return true;
    } catch (const std::exception& error) {
        TellGbk(Gbk("无法生成上传文件：") + error.what() + Gbk("\n请检查程序文件夹是否可写、磁盘空间是否足够。"),
                Gbk("错误"));
        return false;
    }
}

// The three blocks run in order, and later ones override earlier ones. Example: BreakPointNum 0
// with result "N" first shows Cancel and locks, then the second block reverts to Upload and
// unlocks. A nonzero resume point after the upload restores Upload and keeps the lock open.
void TVORAX::UploadPackage() {
    TTemplateInfo& info = FTemplateData->Info;
    // Cleared first, so only a resume point still pending after this upload sets it again.
    FState.SaveOnClose = false;
    const std::string name = FState.XMASKNO + ".dat";
    // Looks for <asknumber>.dat in the program folder ignoring case, falling back to the exact
    // name there.
    const std::filesystem::path package =
        FindIgnoringCase(ProgramFolder(), name).value_or(ProgramFolder() / GbkPath(name));
    TUpAndLoad uploader(FContext);
    uploader.LocalMode = FState.LocalMode;
    FState.UploadResult =
        uploader.StartBlockUpload(LocalUploadUrl(), package, FState.XMCheckCode, FState.XMASKNO, info);
    if (info.BreakPointNum == 0) {
        FHeader->BtnCancelPost->show();
        FHeader->BtnUpPost->hide();
        info.IsCheckPro = true;
        SetSubmitLock(false);
    }
    if (FState.UploadResult == "N") {
        info.IsCheckPro = false;
        FHeader->BtnCancelPost->hide();
        FHeader->BtnUpPost->show();
        SetSubmitLock(true);
    }
    if (info.BreakPointNum != 0) {
        // The resume point must reach the package when the control closes.
        FState.SaveOnClose = true;
        info.IsCheckPro = true;
        FHeader->BtnCancelPost->hide();
        FHeader->BtnUpPost->show();
        SetSubmitLock(false);
    }
}

// unlock true writes "N" and enables editing; false writes "Y". The state, the editor and the
// attachment page are updated together so all three agree.
void TVORAX::SetSubmitLock(bool unlock) {
    const std::string value = unlock ? "N" : "Y";
    FState.Status.xmiscommit = value;
    if (FEditor) {
        FEditor->Inputs.Status.xmiscommit = value;
        FEditor->UnableStatues(unlock);
    }
    if (FAttachment) {
        FAttachment->Status().xmiscommit = value;
        FAttachment->EnableEditButtons(unlock);
    }
}

// Resets the break point to 0, so the next BtnUpPostClick starts a fresh upload rather than
// resuming.
void TVORAX::BtnCancelPostClick() {
    const auto scope = Scope();
    if (!FState.LocalMode)
        SyncCommitState();
    FState.Status.xmiscommit = std::string(1, 'N');
    SetSubmitLock(true);
    if (FTemplateData) {
        FTemplateData->Info.IsCheckPro = false;
        FTemplateData->Info.BreakPointNum = 0;
    }
    FState.UploadResult = std::string(1, 'N');
    FHeader->BtnCancelPost->hide();
    FHeader->BtnUpPost->show();
    Tell("取消上传成功", "提示");
    FHeader->SelectHeaderButton(FHeader->BtnCancelPost);
}

} // namespace vorax
