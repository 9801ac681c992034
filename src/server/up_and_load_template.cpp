/*
 * Checks the platform for a newer template package and downloads it. The server's key=value answer
 * gives a version, a download path and an MD5 digest. A differing version leads to a download into
 * the program folder, a digest check with one retry in FetchVerified, and a copy to the caller's
 * package path. GetDataXmlMD5 separately reads the data file's digest from another key=value
 * answer.
 */
#include "server/up_and_load.h"

#include "base/dates.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "server/diagnostic_log.h"
#include "server/endpoints.h"
#include "server/key_values.h"
#include "server/key_values_fh.h"
#include "server/proxy_data.h"
#include "server/up_and_load_support.h"

namespace vorax {

namespace {

// Downloads into `file` and checks it against `md5` (when given); "-1" after a failure, with the
// file removed. A digest that differs is given one more download.
std::string FetchVerified(const TUpAndLoad& loader, const std::string& url, const fs::path& file,
                          const std::string& md5) {
    std::error_code ec;
    // A failed download ends at once with no retry; only a digest mismatch earns the second
    // attempt. An empty `md5` accepts the first successful download.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (loader.DownloadFile(url, file, TDownloadKind::Template) != "1") {
            fs::remove(file, ec);
            return "-1";
        }
        // The platform sends upper-case digits; the comparison is exact.
        if (md5.empty() || FileMD5(file) == md5)
            return "1";
    }
    fs::remove(file, ec);
    return "-1";
}

} // namespace

std::string TUpAndLoad::CheckTemplateUpdate(const std::string& url, const std::string& localVersion,
                                            const std::filesystem::path& localPackagePath) {
    std::string result;
    WriteLog(Gbk("1:获取模板版本和地址，时间：=") + FormatDateTime(FContext.Now()));
    WriteLog(Gbk("1:获取模板版本和地址，网址：=") + url);
    THttpClient client;
    client.SetReadTimeout(kReadTimeoutMs);
    ApplyProxy(client);
    std::string answer;
    // When the request fails and the user declines the proxy prompt, the empty answer is still
    // parsed below, finds no version and yields "-1". Only a failed retry after accepting the
    // prompt returns the empty result.
    if (!client.Get(url, answer)) {
        answer.clear();
        if (AskForProxy(client, BaseURL, FContext.Ui()) == "1" && !client.Get(url, answer))
            return result;
    }
    try {
        answer = Gbk(answer);
        WriteLog(Gbk("1:获取模板版本和地址，返回值：=") + answer);
        TKeyValuesFH items;
        items.Load(answer);
        const std::string version = items.Value("Version");
        const std::string downloadPath = items.Value("Downloadpath");
        const std::string md5 = items.Value("MD5");
        // An answer without a Version key is treated as an error, not as "no update".
        if (version.empty())
            return "-1";
        WriteLog(Gbk("2:获取模板版本，返回值：=") + version);
        // Equal versions, compared after trimming both sides, return the empty result, which
        // callers see as "nothing to install".
        if (Trim(version) == Trim(localVersion))
            return result;
        // The new version is recorded as soon as it differs, before the package name and download
        // are checked.
        TemplateVersion = version;
        // Only the plain name of a template package may land in the program folder: any other name
        // would let a server overwrite the program's own files.
        const std::string name = PlainFileName(downloadPath.substr(downloadPath.rfind('/') + 1));
        // A name longer than three characters must end in ".MB", compared without regard to case,
        // so ".mb" also passes and a bare ".MB" is refused.
        if (name.size() <= 3 || !SameText(name.substr(name.size() - 3), ".MB") || !transfer::IsHttpUrl(downloadPath))
            return "-1";
        const fs::path download = ProgramFolder() / GbkPath(name);
        // Called without an error code, so a failure to remove throws and lands in the catch
        // below, which returns an empty result.
        fs::remove(download);
        if (FetchVerified(*this, Utf8(downloadPath), download, md5) != "1")
            return "-1";
        fs::create_directories(ProgramFolder() / "xm");
        fs::create_directories(localPackagePath.parent_path());
        fs::remove(localPackagePath);
        fs::copy_file(download, localPackagePath);
        // The empty string means no update or an error; a path means the new package is installed
        // there.
        result = localPackagePath.string();
    } catch (const std::exception&) {
        ShowMessageBox(FContext.Ui(), Gbk("获取模板升级版本地址时发生错误，请检查网络是否正常"), Gbk("提示"));
    }
    return result;
}

std::string TUpAndLoad::GetDataXmlMD5(const std::string& url) const {
    WriteLog(Gbk("获取DATA。XML的MD5码，时间：=") + FormatDateTime(FContext.Now()));
    THttpClient client;
    ApplyProxy(client);
    client.SetReadTimeout(kReadTimeoutMs);
    std::string answer;
    if (!client.Get(url, answer))
        answer.clear();
    TKeyValues lines;
    // The whole answer is lowercased so the key matches in any case, which also makes the returned
    // digest lowercase.
    lines.Load(Trim(LowerAscii(Gbk(answer))));
    const std::string digest = Trim(lines.Value("xmxml_md5"));
    return digest.empty() ? "-1" : digest;
}

} // namespace vorax
