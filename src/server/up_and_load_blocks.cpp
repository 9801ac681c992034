/*
 * Uploads a file to the platform in fixed-size blocks that can be resumed after an interruption.
 * StartBlockUpload decides whether to continue, asking the user when a resume point exists.
 * UploadBlocks then posts each block with its offset, the file's size and name and the project's
 * identification, and leaves in BreakPointNum where the next upload must start.
 */
#include "server/up_and_load.h"

#include "base/control_characters.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "model/template_info.h"
#include "server/endpoints.h"
#include "server/proxy_data.h"
#include "server/up_and_load_support.h"

#include <algorithm>
#include <fstream>

namespace vorax {

using transfer::Tell;

namespace {

// The message of a refusal code of the block upload, as GBK.
std::string BlockCodeMessage(const std::string& code) {
    // These are the known refusal codes. Any other code gets a generic message with the code
    // appended, its control characters removed.
    static const std::pair<const char*, const char*> kRows[] = {
        {"-2", "项目申报号与校验码验证失败，请核对后修改！"},
        {"-3", "上传文件大小与上传文件的断点位置不相等，请点击‘数据上传’重新上传申报数据！"},
        {"-4", "上传文件MD5值与传入得MD5值不对应，请点击‘数据上传’重新上传申报数据！"},
        {"-5", "主件解析错误，请点击‘数据上传’重新上传申报数据！"},
        {"-6", "附件解析失败，请点击‘数据上传’重新上传申报数据！"},
        {"-7", "项目已提交，无法上传申报数据，请取消提交后再重新上传！"},
    };
    for (const auto& [key, text] : kRows)
        if (code == key)
            return Gbk(text);
    return Gbk("上传过程出现异常，请点击‘数据上传’重新上传申报数据！ 返回值=") + WithoutControlCharacters(code);
}

} // namespace

std::string TUpAndLoad::StartBlockUpload(const std::string& url, const std::filesystem::path& file,
                                         const std::string& checkCode, const std::string& projectNumber,
                                         TTemplateInfo& info) {
    // With no resume point there is nothing to ask, and UploadBlocks starts at 0.
    if (info.BreakPointNum <= 0)
        return UploadBlocks(url, file, checkCode, projectNumber, info);
    switch (FContext.Ui().AskUploadChoice()) {
    case TUploadChoice::Resume:
        return UploadBlocks(url, file, checkCode, projectNumber, info);
    case TUploadChoice::Cancel:
        // Only the local resume point goes; the server discards its part when a new upload starts at 0.
        if (ShowMessageBox(FContext.Ui(),
                           Gbk("取消上传后系统将删除该项目已经上传的网络数据，用户可修改\n推荐书内容，并重新上传修改后"
                               "的数据，确定“取消上传”？"),
                           Gbk("提示："), TMsgButtons::YesNo) != TMsgResult::Yes)
            return "Y";
        Tell(FContext.Ui(), Gbk("取消上传成功，可点击“数据上传”重新上传申报数据！"), Gbk("提示："));
        info.BreakPointNum = 0;
        return "N";
    case TUploadChoice::Exit:
        break;
    }
    return "Y";
}

std::string TUpAndLoad::UploadBlocks(const std::string& url, const std::filesystem::path& file,
                                     const std::string& checkCode, const std::string& projectNumber,
                                     TTemplateInfo& info) {
    std::ifstream in(file, std::ios::binary);
    const std::string digest = FileMD5(file);
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (!in || digest.empty() || ec) {
        Tell(FContext.Ui(), Gbk("无法读取上传文件：") + PathToGbk(file.filename()), Gbk("提示"));
        return "N";
    }
    const long long size = static_cast<long long>(fileSize);
    // A resume point the file no longer reaches (it was rebuilt meanwhile) restarts the upload.
    long long position = info.BreakPointNum > 0 && info.BreakPointNum < size ? info.BreakPointNum : 0;
    // The parts that stay the same for every block are built once. The filename is URL-encoded
    // from its native bytes, while the project fields go through UTF-8 first.
    const std::string fixedQuery = "&size=" + std::to_string(size) + "&filename=" + UrlEncode(file.filename().string());
    const std::string idQuery = "&xmaskno=" + UrlEncode(Utf8(projectNumber)) + "&xmpass=" + UrlEncode(Utf8(checkCode)) +
                                "&xmversion=" + UrlEncode(Utf8(info.XMVersion)) + "&md5code=";
    std::string result = "Y";
    std::string code;
    // Stays empty until the block that reaches the end, so every earlier request ends with an
    // empty md5code value and only the last one carries the whole file's digest.
    std::string lastDigest;
    std::string bytes;
    long long blockStart = position;
    int retries = 0;
    // Numbers the multipart field name. It advances only when the server answers "0", so a block
    // sent again reuses its name.
    int part = 1;
    std::unique_ptr<TUploadProgress> progress = FContext.Ui().ShowUploadProgress();
    while (position < size) {
        blockStart = position;
        progress->SetProgress(blockStart, size);
        // The last block may be shorter: a 50000-byte file goes as 20480, 20480 and 9040 bytes.
        const long long block = std::min(kBlockSize, size - position);
        bytes.resize(static_cast<std::size_t>(block));
        in.seekg(position);
        if (!in.read(bytes.data(), block)) {
            // A failure on the very first block reports "N"; later failures keep "Y" and leave a
            // resume point.
            if (blockStart == 0)
                result = "N";
            Tell(FContext.Ui(), Gbk("上传中断，请确定网络连接是否正常！"), Gbk("提示"));
            break;
        }
        position += block;
        if (position == size)
            lastDigest = digest;
        const std::string address = url + "?block=" + std::to_string(block) + fixedQuery +
                                    "&position=" + std::to_string(blockStart) + idQuery + lastDigest;
        const std::string name = "file" + std::to_string(part);
        const THttpPart body{name, name, "multipart/form-data", bytes};
        if (!progress->Continue()) {
            Tell(FContext.Ui(), Gbk("数据上传中止，可点击“数据上传”按钮继续上传！"), Gbk("提示："));
            break;
        }
        THttpClient client;
        client.SetReadTimeout(kReadTimeoutMs);
        client.SetDeadline(BlockDeadlineMs);
        if (LocalMode)
            ApplyProxy(client);
        std::string answer;
        bool sent = client.PostMultipart(address, body, answer);
        // In local mode, one failed post is tried once more through a proxy the user enters. The
        // prompt is skipped when a proxy is already switched on.
        if (!sent && LocalMode && AskForProxy(client, BaseURL, FContext.Ui()) == "1")
            sent = client.PostMultipart(address, body, answer);
        if (!sent) {
            // A lost connection is an interruption, not a refusal: the block not acknowledged is
            // where the next upload resumes.
            if (blockStart == 0)
                result = "N";
            Tell(FContext.Ui(),
                 client.StatusCode() >= 400 ? Gbk("上传地址无效（服务器回答 HTTP ") +
                                                  std::to_string(client.StatusCode()) + Gbk("），请核对上传地址！")
                                            : Gbk("上传中断，请确定网络连接是否正常！"),
                 Gbk("提示"));
            break;
        }
        code = Trim(Gbk(answer));
        // "-1" rewinds to send the same block again, while "0" and "1" both keep the advanced
        // position. Any other code is a refusal that ends the upload and clears the resume point.
        if (code == "-1") {
            position = blockStart;
            ++retries;
        } else if (code == "0") {
            retries = 0;
            ++part;
        } else if (code != "1") {
            Tell(FContext.Ui(), BlockCodeMessage(code), Gbk("提示："));
            blockStart = 0;
            result = "N";
            break;
        }
        // Retries add up over "-1" answers and only a "0" resets them. Reaching kMaxRetries gives
        // up and clears the resume point.
        if (retries == kMaxRetries) {
            Tell(FContext.Ui(), Gbk("上传参数为空，请点击‘数据上传’重新上传申报数据！"), Gbk("提示："));
            blockStart = 0;
            result = "N";
            break;
        }
        // Code stays "1" only when the latest answer was "1", which the completion check below
        // relies on.
        if (code != "1")
            code.clear();
    }
    progress.reset();
    // Success needs the whole file sent and a final "1". Otherwise the start of the last block
    // tried, or 0 after a refusal, becomes the resume point.
    if (position < size || code != "1") {
        info.BreakPointNum = static_cast<int>(blockStart);
    } else {
        Tell(FContext.Ui(), Gbk("申报材料上传完毕！"), Gbk("提示"));
        info.BreakPointNum = 0;
    }
    return result;
}

} // namespace vorax
