// Saving: the save command, the save at close with its safety net, and clearing the project.
#include "control/vorax.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "control/preview_page.h"
#include "control/recovery_package.h"
#include "documents/frm_xm_attachment.h"
#include "forms/frm_xm_edit.h"
#include "forms/project_saver.h"
#include "model/build_data_file.h"
#include "model/template_data.h"

namespace vorax {

// Needs data, awards and pages, and writes the keys before saving. Server mode succeeds only on
// Uploaded. Local mode accepts any outcome but Failed, and then also needs a non-empty result from
// repacking the work folder into XMPath.
bool TVORAX::SaveXMData() {
    if (!FTemplateData || !FAwards || FPages.empty())
        return false;
    FCurrentPage = 0;
    WriteXMKeys();
    const TSaveOutcome outcome = SaveAndUpload(*FTemplateData, *FAwards, FState.EditorInputs());
    if (!FState.LocalMode)
        return outcome == TSaveOutcome::Uploaded;
    return outcome != TSaveOutcome::Failed &&
           !TBuildDataFile(FContext).PackWorkFolder(FState.WorkFolder, FState.XMPath).empty();
}

// On failure the message names both the package path and the work folder, which still holds the
// edits.
bool TVORAX::SavePackage() {
    const auto scope = Scope();
    if (!TBuildDataFile(FContext).PackWorkFolder(FState.WorkFolder, FState.XMPath).empty())
        return true;
    TellGbk(Gbk("项目文件保存失败：") + PathToGbk(FState.XMPath) + Gbk("\n修改保留在文件夹：") +
                PathToGbk(FState.WorkFolder) + Gbk("\n请检查该文件所在的文件夹是否存在、是否可写。"),
            Gbk("提示"));
    return false;
}

// The flags are tested in the order ended, recommended, submitted, and the first match's message
// is returned. An empty string means saving is allowed.
std::string TVORAX::CheckSaveAllowed() const {
    if (FState.Status.comtrol == "Y")
        return Gbk("项目已经结束，不能保存");
    if (FState.Status.tjcommit == "Y")
        return Gbk("项目已经推荐，不能保存");
    if (FState.Status.xmiscommit == "Y")
        return Gbk("项目已经提交，不能保存，如果需要修改，请先取消提交");
    return {};
}

void TVORAX::BtnSaveClick() {
    const auto scope = Scope();
    if (const std::string refusal = CheckSaveAllowed(); !refusal.empty())
        TellGbk(refusal, Gbk("提示"));
    else
        SaveXMData();
}

// Does nothing when no project is loaded. A locked project is still saved when SaveOnClose is set,
// which UploadPackage does while a resume point is pending. When saving fails, server mode first
// tries a recovery package; local mode, or a failed recovery package, keeps the work folder
// instead.
void TVORAX::SaveAtClose() {
    if (!FTemplateData || FPages.empty())
        return;
    const TProjectStatus& status = FState.Status;
    const bool open = status.comtrol != "Y" && status.tjcommit != "Y" && status.xmiscommit != "Y";
    if ((!open && !FState.SaveOnClose) || SaveXMData())
        return;
    // The work folder is about to go: what was typed must survive somewhere the user is told of.
    if (!FState.LocalMode) {
        const auto package = KeepRecoveryPackage(FState.WorkFolder, FState.XMGUID, FState.RWGUID, FContext);
        if (!package.empty()) {
            FKeptNotice = PathToGbk(package);
            TellGbk(Gbk("项目的修改未能保存到服务器，已保存在本机：\n") + FKeptNotice +
                        Gbk("\n下次打开本项目时会提示恢复这些修改。"),
                    Gbk("提示"));
            return;
        }
    }
    // Stops ClearProject from deleting the folder the message points to.
    FKeepWorkFolder = true;
    FKeptNotice = PathToGbk(FState.WorkFolder);
    const std::string target = FState.LocalMode ? Gbk("项目文件") + PathToGbk(FState.XMPath) : Gbk("服务器");
    TellGbk(Gbk("项目的修改未能保存到") + target + Gbk("，修改保留在文件夹：\n") + FKeptNotice +
                Gbk("\n请复制该文件夹，或稍后用“vorax pack”把它打包。"),
            Gbk("提示"));
}

// Answers true only after the user says Yes and the recovery package has been copied over
// LocalPackagePath. A missing package, a No, or a failed copy gives false.
bool TVORAX::OfferRecovery() {
    const auto package = RecoveryPackagePath(FState.XMGUID, FState.RWGUID);
    std::error_code ec;
    if (package.empty() || !std::filesystem::is_regular_file(package, ec))
        return false;
    TMessage question;
    question.Text = Gbk("上次关闭本项目时，有修改未能保存到服务器，它们保存在：\n") + PathToGbk(package) +
                    Gbk("\n\n选择“是”恢复这些修改并保存到服务器；选择“否”打开服务器上的数据，修改仍然保留。");
    question.Caption = Gbk("恢复未上传的修改");
    question.Buttons = TMsgButtons::YesNo;
    question.Icon = TMsgIcon::Question;
    question.Owner = TOwner::Control;
    if (Port().MessageBox(question) != TMsgResult::Yes)
        return false;
    try {
        const auto local = FState.LocalPackagePath();
        std::filesystem::create_directories(local.parent_path());
        CopyFileReplacing(package, local);
    } catch (const std::exception&) {
        Tell("恢复文件无法复制到程序文件夹的 xm 子文件夹，请检查该文件夹是否可写。这次打开服务器上的数据。", "提示");
        return false;
    }
    return true;
}

// The recovery package is removed only after a successful save. Removal errors are ignored through
// the error_code.
void TVORAX::SaveRestored() {
    const auto package = RecoveryPackagePath(FState.XMGUID, FState.RWGUID);
    if (const std::string refusal = CheckSaveAllowed(); !refusal.empty()) {
        TellGbk(refusal + Gbk("。恢复的修改仍保存在：\n") + PathToGbk(package), Gbk("提示"));
        return;
    }
    if (!SaveXMData()) {
        TellGbk(Gbk("恢复的修改未能保存到服务器，它们仍保存在：\n") + PathToGbk(package), Gbk("提示"));
        return;
    }
    std::error_code ec;
    std::filesystem::remove(package, ec);
    Tell("未上传的修改已恢复，并已保存到服务器。", "提示");
}

void TVORAX::ClearProject() {
    // Pages point into the models: they go first.
    for (QWidget* page : FPages)
        if (!FPreview || page != FPreview->Widget())
            delete page;
    FPages.clear();
    FPreview.reset();
    FEditor = nullptr;
    FAttachment = nullptr;
    FCurrentPage = -1;
    FTemplateData = nullptr;
    FAwards.reset();
    // The folder is deleted unless SaveAtClose kept it. WorkFolder is cleared either way, so the
    // next OpenLocalPackage creates a fresh one.
    if (!FState.WorkFolder.empty() && !FKeepWorkFolder)
        DeleteFolderTree(FState.WorkFolder);
    FState.WorkFolder.clear();
}

} // namespace vorax
