/*
 * Implements the start-up steps Init runs against the server, working on the shared control state.
 * The template check unpacks the local or downloaded package into the work folder and merges a
 * newer template. The data step fetches the project data and compares its digest with the
 * server's. The status step fills the six project status fields. Steps answer "1" to go on and
 * "-1" to stop, and some show a message first; downloaded packages and status files are removed
 * once used.
 */
#include "control/startup_sync.h"

#include <pugixml.hpp>

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "model/data_digest.h"
#include "model/template_data.h"
#include "server/diagnostic_log.h"
#include "server/net_url_jk.h"
#include "server/up_and_load.h"
#include "server/url_data_jk.h"

namespace vorax {

namespace {

// Errors are ignored, so a file that is already gone is not a failure.
void RemoveFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// The folder holding a work folder (the system temporary folder).
std::filesystem::path ParentFolder(const std::filesystem::path& folder) {
    // A folder written with a trailing separator has an empty filename and needs one more parent:
    // "/tmp/w1" and "/tmp/w1/" both give "/tmp".
    return folder.has_filename() ? folder.parent_path() : folder.parent_path().parent_path();
}

void Log(const char* utf8Text, const std::string& value = {}) {
    WriteLog(Gbk(utf8Text) + value);
}

} // namespace

std::string DataFileDigest(const std::filesystem::path& file) {
    std::string bytes;
    try {
        // A missing or unreadable file is digested as empty bytes instead of failing.
        bytes = ReadFileBytes(file);
    } catch (const TFileError&) {
    }
    return LowerAscii(DataDigest(bytes));
}

void TStartupSync::Fail(const char* utf8Text, const char* utf8Caption, bool applicationOwned) const {
    TMessage message;
    message.Text = Gbk(utf8Text);
    message.Caption = Gbk(utf8Caption);
    // applicationOwned sends the box to the application's owner window instead of the control's.
    message.Owner = applicationOwned ? TOwner::Application : TOwner::Control;
    FContext.Ui().MessageBox(message);
}

std::string TStartupSync::CheckTemplateVersion() {
    const std::string url = ComposeUrl(FState.BaseURL, TEndpoint::TemplateVersion, {{"rwguid", FState.RWGUID}});
    WriteLog("versionurl:=" + url);
    const std::filesystem::path package = FState.LocalPackagePath();
    TUpAndLoad uploader(FContext);
    uploader.BaseURL = FState.BaseURL;
    std::string installed;
    try {
        // Without a local package the server's package is requested with an empty local version
        // and unpacked straight into the work folder.
        if (!std::filesystem::exists(package)) {
            installed = uploader.CheckTemplateUpdate(url, "", package);
            if (installed == "-1") {
                RemoveFile(package);
                Fail("下载数据出错，请关闭客户端重新打开！！", "提示", true);
                return "-1";
            }
            TBuildMain(FContext).UnpackDataPackage(installed, FState.WorkFolder);
            return "1";
        }
        // Otherwise the local package is unpacked first, so that its project version can be read
        // and sent with the update check.
        if (TBuildMain(FContext).UnpackDataPackage(package, FState.WorkFolder) == "-1") {
            RemoveFile(package);
            Fail("解压文件出错，请关闭程序后重新加载！", "错误", false);
            return "-1";
        }
        const std::string local = TBuildMain(FContext).ReadProjectTemplateVersion(FState.WorkFolder);
        if (local == "-1") {
            RemoveFile(package);
            return "-1";
        }
        // A non-empty result names a downloaded package; it is merged into the work folder and
        // then deleted, while an empty result leaves the work folder as unpacked.
        installed = uploader.CheckTemplateUpdate(url, local, package);
        if (installed == "-1") {
            RemoveFile(package);
            Fail("下载数据出错，请关闭客户端重新打开！", "提示", true);
            return "-1";
        }
        if (!installed.empty())
            MergeNewerTemplate(installed, uploader.TemplateVersion);
        // The work folder now holds the current template with the project; the next save packs it again.
        if (!installed.empty())
            RemoveFile(installed);
        return "1";
    } catch (const std::exception& error) {
        WriteLog(std::string("error:= ") + error.what());
        if (!installed.empty() && installed != "-1")
            RemoveFile(installed);
        return "-1";
    }
}

std::string TStartupSync::MergeNewerTemplate(const std::string& installed, const std::string& announced) {
    TBuildMain build(FContext);
    const std::string old = build.ReadTemplateVersion(FState.WorkFolder, FState.AwardCode);
    // The download is unpacked into a fresh scratch folder so that its version can be read without
    // touching the work folder.
    const std::filesystem::path scratch = TBuildDataFile::CreateWorkFolder();
    build.UnpackDataPackage(installed, scratch);
    const std::string newer = build.ReadTemplateVersion(scratch, FState.AwardCode);
    // Only a different version copies the template definitions and update files over the project;
    // an equal one just records the announced version in the project.
    if (newer != old) {
        build.CopyTemplateDefinitions(scratch, FState.WorkFolder, FState.AwardCode);
        build.CopyUpdateFiles(scratch, FState.WorkFolder, FState.AwardCode);
    } else {
        build.WriteProjectTemplateVersion(FState.WorkFolder, announced);
    }
    TBuildDataFile::DeleteFolder(scratch);
    return newer;
}

TQuery TStartupSync::ProjectQuery(bool rwguidFirst) const {
    // The parameter order depends on the endpoint: the digest request puts rwguid second, the
    // other requests put it last.
    if (rwguidFirst)
        return {{"xmguid", FState.XMGUID}, {"rwguid", FState.RWGUID}, {"xmpass", FState.XMCheckCode}};
    return {{"xmguid", FState.XMGUID}, {"xmpass", FState.XMCheckCode}, {"rwguid", FState.RWGUID}};
}

std::string TStartupSync::UpdateTemplateDataXml() {
    const std::string digestUrl = ComposeUrl(FState.BaseURL, TEndpoint::DataMd5, ProjectQuery(true));
    const std::string serverDigest = TUpAndLoad(FContext).GetDataXmlMD5(digestUrl);
    Log("DATA.XML字符串的MD5码:", serverDigest);
    const std::string dataUrl = ComposeUrl(FState.BaseURL, TEndpoint::ProjectData, ProjectQuery(false));
    // The data is fetched before any digest check, and a failed fetch stops start-up.
    if (TUrlDataJK(FContext).UpdateXmdata(dataUrl, FState.AwardCode, FState.WorkFolder) == "-1")
        return "-1";
    // A digest request that answered "-1" leaves nothing to compare, so the fetched data is
    // accepted.
    if (serverDigest == "-1")
        return "1";
    // data.xml is looked up again by case-insensitive name on each call, because a new fetch may
    // replace the file.
    const auto localDigest = [this] {
        const auto file = FindIgnoringCase(FState.TemplateFolder(), "data.xml");
        std::string digest = file ? DataFileDigest(*file) : std::string();
        Log("本地DATA.XML字符串的MD5码:", digest);
        return digest;
    };
    if (localDigest() == serverDigest)
        return "1";
    // On a mismatch the data is fetched once more and checked again; a failed fetch or a second
    // mismatch gives "-1".
    const bool matches = TUrlDataJK(FContext).UpdateXmdata(dataUrl, FState.AwardCode, FState.WorkFolder) != "-1" &&
                         localDigest() == serverDigest;
    const std::string result(matches ? "1" : "-1");
    Log("加载数据成功,返回值：", result);
    return result;
}

void TStartupSync::GetXMStatues() {
    const std::string url = ComposeUrl(FState.BaseURL, TEndpoint::ProjectState, ProjectQuery(false));
    // The status file is written to the folder above the work folder, not into the work folder.
    const std::filesystem::path file = TUrlDataJK(FContext).GetXmStatuesXML(url, ParentFolder(FState.WorkFolder));
    if (file.empty())
        return;
    std::vector<std::string> values;
    // A status file that cannot be read or parsed is logged, and the status stays as it was.
    try {
        values = TAnalyzeTemplateBigTexts::ReadProjectStatus(ReadFileBytes(file));
    } catch (const std::exception& error) {
        WriteLog(std::string("error:= ") + error.what());
    }
    // Only an answer of exactly six values is applied, each upper-cased, in this field order; any
    // other count changes nothing.
    if (values.size() == 6) {
        TProjectStatus& status = FState.Status;
        std::string* targets[] = {&status.xmiscommit, &status.tjcommit,        &status.comtrol,
                                  &status.sbrecommit, &status.sbnotuploadsize, &status.sbnotcommittime};
        for (std::size_t i = 0; i < values.size(); ++i)
            *targets[i] = UpperAscii(values[i]);
    }
    // The file is removed even when parsing failed.
    RemoveFile(file);
}

} // namespace vorax
