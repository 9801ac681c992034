// Downloading the generated recommendation PDF.
#include "documents/preview_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/big_text_inputs.h"
#include "documents/file_key_answer.h"
#include "server/endpoints.h"
#include "server/up_and_load.h"

namespace vorax {

namespace fs = std::filesystem;

// Asks the Complete endpoint for the generated PDF's file key. An empty code gets the network
// message, and any code but "1" gets its known text or the generic one. Only "1" with a non-empty
// key goes on to saving; "1" with an empty key ends without a message.
void TPreviewActions::DownloadPdf(const std::string& kind) const {
    const TFileKeyAnswer answer = AskFileKey(FIn.Context, CompleteUrl(Job(kind)));
    if (answer.Code.empty()) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("推荐书生成过程出错，请检查网络连接或者尝试重新生成！"), Gbk("提示"));
    } else if (answer.Code != "1") {
        ShowMessageBox(FIn.Context.Ui(),
                       Gbk(CodeText({{"-7", "推荐书还未生成，可能需要数分钟......."},
                                     {"-1", "参数为空！"},
                                     {"-2", "项目为空！"},
                                     {"-3", "验证码错误！"},
                                     {"-4", "任务不存在！"},
                                     {"-5", "推荐书还未生成！"}},
                                    answer.Code, "提交生成PDF请求出错！")),
                       Gbk("提示"));
    } else if (!answer.Key.empty()) {
        SaveRecommendation(kind, answer.Key);
    }
}

// The PDF arrives in a private folder first, so that a failed or wrong download never replaces the user's file.
void TPreviewActions::SaveRecommendation(const std::string& kind, const std::string& key) const {
    TFileChoice choice;
    choice.Title = Gbk(kind == "0" ? "保存推荐书预览版" : "保存推荐书正式版");
    choice.Filter = Gbk("PDF文件 (*.PDF *.pdf)");
    choice.FileName = FIn.XMASKNO;
    std::optional<fs::path> target = FIn.Context.Ui().ChooseSaveFile(choice);
    // A cancelled file dialog ends here, with nothing downloaded.
    if (!target)
        return;
    // A name typed without an extension gets ".PDF": "plan" becomes "plan.PDF", while "plan.pdf"
    // stays as it is.
    if (!target->has_extension())
        *target += ".PDF";
    const fs::path scratch = CreateRandomWorkFolder();
    const fs::path fetched = scratch / "recommendation.pdf";
    TUpAndLoad transfer(FIn.Context);
    transfer.BaseURL = FIn.BaseURL;
    // The download counts only when DownloadFile returns "1". Kind "0" selects the preview
    // download kind, and every other kind the final one.
    const bool downloaded =
        transfer.DownloadFile(ComposeUrl(FIn.BaseURL, TEndpoint::DownFile, {{"scguid", UrlEncode(key, "{}")}}), fetched,
                              kind == "0" ? TDownloadKind::Recommendation : TDownloadKind::RecommendationPdf) == "1";
    std::string failure;
    // A file that is not a PDF is refused before copying, so the chosen target is left untouched.
    if (downloaded && !IsPdfFile(fetched))
        failure = Gbk("服务器返回的推荐书不是PDF文件，请稍后重新生成推荐书后再下载！");
    if (downloaded && failure.empty()) {
        try {
            CopyFileReplacing(fetched, *target);
        } catch (const TFileError&) {
            failure = Gbk("推荐书无法保存到") + PathToGbk(*target) + Gbk("，请检查文件夹权限或选择其他位置！");
        }
    }
    // The scratch folder is removed in every outcome, before any message shows.
    DeleteFolderTree(scratch);
    // A failed download with no failure text shows no message here.
    if (!failure.empty())
        ShowMessageBox(FIn.Context.Ui(), failure, Gbk("提示"));
    else if (downloaded)
        ShowMessageBox(FIn.Context.Ui(), Gbk("下载成功，保存路径为：") + PathToGbk(*target), Gbk("提示"));
}

} // namespace vorax
