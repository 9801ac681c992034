/*
 * Saves the attachment index and opens attached files. Save writes the index file, and in local
 * mode stops there. Otherwise it posts the file's content with the project identifiers and, when
 * the answer is "1", repacks the work folder into the local package. OpenCopy shows a wait dialog.
 * In local mode it opens the project's own copy; otherwise it asks the server for a file key and
 * downloads the file next to the work folder before opening it.
 */
#include "documents/attachment_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/file_key_answer.h"
#include "model/build_data_file.h"
#include "model/save_template_attachment.h"
#include "model/template_data.h"
#include "server/endpoints.h"
#include "server/net_url_jk.h"
#include "server/up_and_load.h"

namespace vorax {

namespace {

std::filesystem::path IndexFile(const TTemplateData& data) {
    // The index is written under this exact name; ReadAttachmentIndex finds it regardless of case.
    return GbkPath(data.ProjectFolder) / GbkPath(data.Info.AwardName) / "AttachmentData.xml";
}

// The folder that holds the work folder (whose path may end with a separator).
std::filesystem::path ParentOfWorkFolder(const std::filesystem::path& workFolder) {
    // "/a/work/" has no file name, so "/a/work" is taken first and the result is "/a"; "/a/work"
    // gives "/a" directly.
    const std::filesystem::path folder = workFolder.has_filename() ? workFolder : workFolder.parent_path();
    return folder.parent_path();
}

} // namespace

std::string TAttachmentActions::Save() {
    std::unique_ptr<TWaitDialog> wait = FIn.Context.Ui().ShowWait(Gbk("正在保存文件，请等待....."), TOwner::Control);
    wait->Repaint();
    try {
        TSaveTemplateAttachMent::WriteAttachmentData(Data());
    } catch (const std::exception&) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("附件索引文件无法写入，请检查磁盘空间和文件夹权限后重新保存！"),
                       Gbk("提示："));
        // A write failure returns "-1" and sends nothing.
        return "-1";
    }
    if (FIn.LocalMode)
        return "1";
    wait->SetMessage(Gbk("正在上传文件，请等待....."));
    wait->Repaint();
    TFormFields fields{{"xmguid", FIn.XMGUID}, {"xmpass", FIn.XMCheckCode}, {"rwguid", FIn.RWGUID}};
    // "isedit" is added only when SendsIsEdit accepts the flag.
    if (SendsIsEdit(FIn.IsTJEdit))
        fields.emplace_back("isedit", FIn.IsTJEdit);
    // The written index is read back and its lines are rejoined with CR LF before it is wrapped as
    // the "xml" field.
    fields.emplace_back("xml", XmlBody(JoinLinesCrLf(SplitLines(ReadFileBytes(IndexFile(Data()))))));
    const std::string answer =
        TNetUrlJK(FIn.Context)
            .PostUrlForm(ComposeUrl(FIn.BaseURL, TEndpoint::SaveAttachList), fields, TPostKind::SaveAttachList);
    // Only "1" triggers the repack; any other answer goes back to the caller unchanged.
    if (answer == "1")
        TBuildDataFile(FIn.Context)
            .PackWorkFolder(FIn.WorkFolder, TBuildDataFile::LocalPackagePath(FIn.XMGUID, FIn.RWGUID));
    return answer;
}

void TAttachmentActions::OpenCopy(const TAttachFile& row) {
    std::unique_ptr<TWaitDialog> wait =
        FIn.Context.Ui().ShowWait(Gbk("正在下载预览版文件，请等待....."), TOwner::Control);
    wait->Repaint();
    // In server mode the local copy is not consulted at all.
    if (!FIn.LocalMode)
        return OpenServerCopy(row);
    const std::optional<std::filesystem::path> copy = AttachedCopyPath(Data(), row.FileSaveName);
    if (copy && std::filesystem::is_regular_file(*copy))
        FIn.Context.Ui().OpenWithDefaultProgram(PathToGbk(*copy));
    else
        ShowMessageBox(FIn.Context.Ui(), Gbk("预览的文件不存在!"), Gbk("提示"));
}

void TAttachmentActions::OpenServerCopy(const TAttachFile& row) {
    const TFileKeyAnswer answer = AskFileKey(
        FIn.Context, ComposeUrl(FIn.BaseURL, TEndpoint::AttachFileInfo,
                                {{"xmguid", FIn.XMGUID}, {"xmpass", FIn.XMCheckCode}, {"scguid", row.FileGuid}}));
    // An empty code returns without a message; any other code except "1" shows the download error.
    if (answer.Code.empty())
        return;
    if (answer.Code != "1") {
        ShowMessageBox(FIn.Context.Ui(), Gbk("下载附件出错，请检查网络连接或者尝试重新下载！"), Gbk("提示："));
        return;
    }
    const std::string& key = answer.Key;
    // The name comes from the index: only its last component is used, inside the folder of the work folder.
    const std::string name = PlainFileName(Utf8(row.FileName + "." + row.FileType));
    if (key.empty() || name.empty())
        return;
    const std::filesystem::path target = ParentOfWorkFolder(FIn.WorkFolder) / name;
    std::error_code ignored;
    // An older file of the same name is removed first; a failed removal is ignored and left to the
    // download.
    std::filesystem::remove(target, ignored);
    TUpAndLoad transfer(FIn.Context);
    transfer.BaseURL = FIn.BaseURL;
    // The file is opened only when the download answers "1".
    if (transfer.DownloadFile(ComposeUrl(FIn.BaseURL, TEndpoint::DownloadFile, {{"scguid", UrlEncode(key, "{}")}}),
                              target, TDownloadKind::Attachment) == "1")
        FIn.Context.Ui().OpenWithDefaultProgram(PathToGbk(target));
}

} // namespace vorax
