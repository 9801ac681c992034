#include "server/up_and_load.h"

#include "base/atomic_file_writer.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "server/endpoints.h"
#include "server/proxy_data.h"
#include "server/up_and_load_support.h"

#include <memory>

namespace vorax {

using transfer::Tell;

long long TUpAndLoad::GetRemoteFileSize(const std::string& url) const {
    std::optional<long long> size;
    if (transfer::IsHttpUrl(url)) {
        THttpClient client;
        client.SetFollowRedirects(true);
        // A server that never answers must not hold the user's window for ever.
        client.SetReadTimeout(kReadTimeoutMs);
        ApplyProxy(client);
        size = client.Head(url);
    }
    if (!size) {
        Tell(FContext.Ui(), Gbk("获取文件大小失败，请确定网络连接正常或下载模板文件存在！"), Gbk("提示；"), false);
        return 0;
    }
    return *size;
}

namespace {

// Without this the download would end with nothing said at all.
void TellUnwritable(TUserInterface& ui, const std::filesystem::path& target) {
    Tell(ui,
         Gbk("无法写入文件：") + PathToGbk(target) + Gbk("\n请检查该文件夹是否存在、是否可写，以及磁盘空间是否足够。"),
         Gbk("提示；"), false);
}

} // namespace

// The body goes to a temporary file renamed over the target once complete: a failed download
// leaves the target as it was, and a shorter file never keeps the tail of a longer one.
std::string TUpAndLoad::DownloadFile(const std::string& url, const std::filesystem::path& target, TDownloadKind) const {
    const long long size = GetRemoteFileSize(url);
    if (size == 0)
        return "0";
    std::unique_ptr<TWaitDialog> wait =
        FContext.Ui().ShowWait(Gbk("正在下载数据，请等待................."), TOwner::None);
    wait->Repaint();
    if (IsFileInUse(target))
        return "0";
    std::unique_ptr<TAtomicFileWriter> out;
    try {
        out = std::make_unique<TAtomicFileWriter>(target);
    } catch (const TFileError&) {
        TellUnwritable(FContext.Ui(), target);
        return "0";
    }
    THttpClient client;
    client.SetFollowRedirects(true);
    client.SetReadTimeout(kReadTimeoutMs);
    ApplyProxy(client);
    bool started = false;
    client.SetProgress([&](long long received, long long total) {
        const long long expected = size > 0 ? size : total;
        if (!started) {
            wait->ProgressBegin(expected > 0 ? expected : 0);
            started = true;
        }
        wait->Progress(received);
        // More than the server announced is not the file it described.
        return expected < 0 || received <= expected;
    });
    if (!client.Get(url, out->Stream())) {
        Tell(FContext.Ui(), Gbk("网络连接失败，请确定网络连接正常和网址正确！"), Gbk("提示；"), false);
        return "0";
    }
    try {
        out->Commit();
    } catch (const TFileError&) {
        TellUnwritable(FContext.Ui(), target);
        return "0";
    }
    return "1";
}

} // namespace vorax
