// Finding the copy of a form's document to show: the local copy, or the server's when it differs.
#include "documents/big_text_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/browse_copies.h"
#include "documents/file_key_answer.h"
#include "model/template_data.h"
#include "server/endpoints.h"
#include "server/up_and_load.h"

namespace vorax {

namespace fs = std::filesystem;

// In local mode the file shown is the template-folder PDF named after the record's trimmed Memo,
// not the current Caption. In server mode ServerCopy decides.
std::optional<fs::path> TBigTextActions::DocumentToShow() {
    const TBigText* record = Record();
    if (!record) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("请先点击“导入填写内容”按钮，增加PDF文件!"), Gbk("提示"));
        return std::nullopt;
    }
    if (!FIn.LocalMode)
        return ServerCopy(*record);
    std::optional<fs::path> file;
    try {
        // A SafeJoin failure leaves file empty, so it falls through to the missing-file message.
        file = SafeJoin(FIn.TemplateFolder, Utf8(Trim(record->Memo) + ".Pdf"));
    } catch (const TFileError&) {
    }
    if (file && fs::is_regular_file(*file))
        return file;
    ShowMessageBox(FIn.Context.Ui(), Gbk("预览的文件不存在!"), Gbk("提示"));
    return std::nullopt;
}

std::optional<fs::path> TBigTextActions::ServerCopy(const TBigText& record) {
    std::unique_ptr<TWaitDialog> wait =
        FIn.Context.Ui().ShowWait(Gbk("正在下载PDF文件，请等待......."), TOwner::Control);
    wait->Repaint();
    // Asks the Preview endpoint for a download key for this record's guid.
    const TFileKeyAnswer answer = AskFileKey(
        FIn.Context, ComposeUrl(FIn.BaseURL, TEndpoint::Preview,
                                {{"xmguid", FIn.XMGUID}, {"xmpass", FIn.XMCheckCode}, {"scguid", record.bigTextGuid}}));
    if (answer.Code != "1") {
        // Codes -1 to -5 each get their own text; any other code except "1" gets the general
        // message.
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk(CodeText({{"-1", "参数为空！"},
                                     {"-2", "项目为空！"},
                                     {"-3", "验证码错误！"},
                                     {"-4", "PDF上传对象不存在！"},
                                     {"-5", "下载文件不存在！"}},
                                    answer.Code, "下载填写内容出错，请检查网络连接或者尝试重新导出！")),
                       Gbk("提示："));
        return std::nullopt;
    }
    // A "1" with an empty key returns nothing and shows no message.
    if (answer.Key.empty())
        return std::nullopt;
    return FetchCopy(record, answer.Key);
}

std::optional<fs::path> TBigTextActions::FetchCopy(const TBigText& record, const std::string& key) {
    fs::path copy;
    try {
        // The browse-copy name is taken first, so a failure to make the private folder is reported
        // before any download.
        copy = FCopies.NewCopyPath();
        const std::optional<fs::path> local = LocalCopy();
        // When the local PDF's hash equals the record's stored hash (upper-cased), the local file
        // is copied and no download is made.
        if (local && fs::is_regular_file(*local) && FileMD5(*local) == UpperAscii(record.MD5)) {
            CopyFileReplacing(*local, copy);
            return copy;
        }
    } catch (const TFileError&) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("无法在临时文件夹中建立浏览副本，请检查磁盘空间后重试！"), Gbk("提示"));
        return std::nullopt;
    }
    TUpAndLoad transfer(FIn.Context);
    transfer.BaseURL = FIn.BaseURL;
    if (transfer.DownloadFile(ComposeUrl(FIn.BaseURL, TEndpoint::DownFile, {{"scguid", UrlEncode(key, "{}")}}), copy,
                              TDownloadKind::Pdf) != "1")
        return std::nullopt;
    // The download is checked by its header, and a file that is not a PDF is deleted.
    if (!IsPdfFile(copy)) {
        std::error_code ignored;
        fs::remove(copy, ignored);
        ShowMessageBox(FIn.Context.Ui(), Gbk("服务器返回的文件不是PDF文件，请稍后重新浏览或重新导入填写内容！"),
                       Gbk("提示"));
        return std::nullopt;
    }
    // The download also replaces the template folder's copy, so a later browse can skip the
    // download when the hashes match.
    if (const std::optional<fs::path> local = LocalCopy()) {
        try {
            CopyFileReplacing(copy, *local);
        } catch (const TFileError&) {
            // The user still sees the document; the next browse downloads it again.
        }
    }
    return copy;
}

} // namespace vorax
