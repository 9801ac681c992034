/*
 * Fetches project XML documents from the platform through TNetUrlJK and stores each answer as a
 * file with CR LF line ends. Known refusal codes are matched exactly, shown as error boxes and
 * turned into failures. Write failures are logged and shown.
 */
#include "server/url_data_jk.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "server/diagnostic_log.h"
#include "server/net_url_jk.h"

#include <utility>
#include <vector>

namespace vorax {

namespace {

using TCodeRows = std::vector<std::pair<const char*, const char*>>;

void ShowError(TUserInterface& ui, const std::string& text) {
    ShowMessageBox(ui, text, Gbk("错误"));
}

// Shows the row's message and returns true when the answer is one of the refusal codes.
bool Refused(TUserInterface& ui, const std::string& answer, const TCodeRows& rows) {
    // The comparison is exact, so an answer with surrounding spaces or extra text is stored rather
    // than treated as a refusal.
    for (const auto& [code, message] : rows)
        if (answer == code) {
            ShowError(ui, Gbk(message));
            return true;
        }
    return false;
}

// Replaces the file (and its other-case twins) with the answer's lines, each ended by CR LF.
// Empty path when it cannot be written.
std::filesystem::path StoreLines(TUserInterface& ui, const std::filesystem::path& folder, std::string_view name,
                                 const std::string& text) {
    // Stays empty if PrepareCaseTwin throws, so the error message then names folder/name instead.
    std::filesystem::path target;
    try {
        target = PrepareCaseTwin(folder, name);
        // Splitting and rejoining normalises every line end to CR LF before the atomic write.
        WriteFileAtomic(target, JoinLinesCrLf(SplitLines(text)));
        return target;
    } catch (const std::exception& error) {
        WriteLog(std::string("error:= ") + error.what());
        ShowError(ui, Gbk("写入文件失败：") + PathToGbk(target.empty() ? folder / std::string(name) : target));
        return {};
    }
}

} // namespace

std::string TUrlDataJK::UpdateXmdata(const std::string& url, const std::string& awardCode,
                                     const std::filesystem::path& workFolder) const {
    const std::string answer = TNetUrlJK(FContext, FReadTimeout).GetUrlText(url, false);
    // "-1" is passed through with no message from here.
    if (answer == "-1")
        return "-1";
    // "0" means the server holds no data yet; nothing is written and the call counts as success.
    if (answer == "0")
        return "1";
    static const TCodeRows kRows = {
        {"-2", "UpdateXmdata: 查询任务为空"},
        {"-3", "UpdateXmdata 查询项目为空"},
        {"-4", "UpdateXmdata 验证码不一致"},
        {"-5", "UpdateXmdata 任务文档对象为空"},
    };
    if (Refused(FContext.Ui(), answer, kRows))
        return "-1";
    return StoreLines(FContext.Ui(), workFolder / GbkPath(awardCode), "Data.xml", answer).empty() ? "-1" : "1";
}

std::filesystem::path TUrlDataJK::UpdateAttachDataXML(const std::string& url, const std::string& awardCode,
                                                      const std::filesystem::path& workFolder,
                                                      TAttachListKind kind) const {
    // Unlike UpdateXmdata, "-1" is a refusal code here and is shown to the user.
    const std::string answer = TNetUrlJK(FContext, FReadTimeout).GetUrlText(url, true);
    static const TCodeRows kRows = {
        {"-1", "UpdateAttachDataXML: 参数为空"},
        {"-2", "UpdateAttachDataXML: 项目为空"},
        {"-3", "UpdateAttachDataXML 验证码错误"},
    };
    if (Refused(FContext.Ui(), answer, kRows))
        return {};
    // Any kind other than Attachments, namely Pdfs, is stored as BigTextData.xml.
    const char* name = kind == TAttachListKind::Attachments ? "AttachmentData.xml" : "BigTextData.xml";
    return StoreLines(FContext.Ui(), workFolder / GbkPath(awardCode), name, answer);
}

std::filesystem::path TUrlDataJK::GetXmStatuesXML(const std::string& url,
                                                  const std::filesystem::path& targetFolder) const {
    const std::string answer = TNetUrlJK(FContext, FReadTimeout).GetUrlText(url, true);
    static const TCodeRows kRows = {
        {"-1", "GetXmStatuesXML参数为空"},
        {"-2", "GetXmStatuesXML查询任务为空"},
        {"-3", "GetXmStatuesXML查询项目为空"},
        {"-4", "GetXmStatuesXML验证码不一致"},
    };
    if (Refused(FContext.Ui(), answer, kRows))
        return {};
    return StoreLines(FContext.Ui(), targetFolder, "xmStaues.xml", answer);
}

} // namespace vorax
