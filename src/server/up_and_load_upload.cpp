/*
 * Uploads one file as a multipart form part and turns the server's answer code into a message. A
 * wait dialog covers the request. A transport failure or an exception becomes result "0" with a
 * network message. Any code other than "1" or "0" is looked up first in the table shared by both
 * kinds, then in the attachment or PDF table.
 */
#include "server/up_and_load.h"

#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "server/diagnostic_log.h"
#include "server/endpoints.h"
#include "server/proxy_data.h"
#include "server/up_and_load_support.h"

#include <array>
#include <utility>

namespace vorax {

namespace {

using TCodeRow = std::pair<const char*, const char*>;

// Codes shared by both upload kinds; they are searched before the kind-specific tables, so they
// take priority.
constexpr std::array<TCodeRow, 8> kCommonRows{{
    {"-1", "传入参数为空！"},
    {"-2", "项目不存在，请联系相关管理部门！"},
    {"-3", "任务对象为空！"},
    {"-4", "任务项目对象为空！"},
    {"-5", "项目已经提交，不能上传相关文档！"},
    {"-6", "项目验证码错误，请联系相关管理部门！"},
    {"-7", "文件MD5不正确，请重新导入填写内容！"},
    {"-8", "任务文档为空！"},
}};

constexpr std::array<TCodeRow, 1> kAttachRows{{{"-9", "任务已经结束！"}}};
constexpr const char* kAttachOther = "上传附件过程出错，请重新上传！";

constexpr std::array<TCodeRow, 3> kPdfRows{{
    {"-9", "上传文件不属于PDF文件！"},
    {"-10", "上传PDF页数超出规定页数！"},
    {"-11", "任务已经结束！"},
}};
constexpr const char* kPdfOther = "导入失败，超过规定页数！";

// Linear scan comparing the answer with each key; nullptr when no key matches.
template <std::size_t N> const char* Find(const std::array<TCodeRow, N>& rows, const std::string& code) {
    for (const auto& [key, text] : rows)
        if (code == key)
            return text;
    return nullptr;
}

// The message of a refusal code in table A (attachments) or P (PDF documents), as UTF-8.
const char* UploadMessage(TUploadKind kind, const std::string& code) {
    if (const char* text = Find(kCommonRows, code))
        return text;
    // Every kind other than Attachment uses the PDF table. An unknown code, including an empty
    // answer, gets the kind's catch-all text. For example, "-9" reads as "not a PDF file" for PDFs
    // but "task has ended" for attachments.
    if (kind == TUploadKind::Attachment) {
        const char* text = Find(kAttachRows, code);
        return text ? text : kAttachOther;
    }
    const char* text = Find(kPdfRows, code);
    return text ? text : kPdfOther;
}

} // namespace

std::string TUpAndLoad::UploadFile(const std::string& url, const std::filesystem::path& file, TUploadKind kind) const {
    std::unique_ptr<TWaitDialog> wait = FContext.Ui().ShowWait(Gbk("正在上传数据，请等待...."), TOwner::None);
    wait->Repaint();
    std::string result;
    bool sent = false;
    try {
        THttpPart part{"file", "file", "multipart/form-data", ReadFileBytes(file)};
        WriteLog("UPURL:= " + url);
        THttpClient client;
        ApplyProxy(client);
        client.SetReadTimeout(kReadTimeoutMs);
        std::string answer;
        sent = client.PostMultipart(url, part, answer);
        // A line end after the code is transport, not part of the answer.
        result = Trim(Gbk(answer));
    } catch (const std::exception&) {
        sent = false;
    }
    // The wait dialog is closed before any message box is shown.
    wait.reset();
    if (!sent) {
        transfer::Tell(FContext.Ui(), Gbk("上传中断，请确定网络连接是否正常！"), Gbk("提示"));
        // "0" marks a transport failure that has already been reported, so the check below shows
        // nothing more.
        result.assign(1, '0');
    }
    WriteLog(std::string("Result:= ").append(result));
    // With QuietFlag "Y", the "already submitted" code "-5" is returned without a message.
    if (result != "1" && result != "0" && !(result == "-5" && QuietFlag == "Y"))
        transfer::Tell(FContext.Ui(), Gbk(UploadMessage(kind, result)), Gbk("提示："));
    return result;
}

} // namespace vorax
