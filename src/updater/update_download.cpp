/*
 * Downloads the whole update into the update subfolder. DownloadAll fetches the list, rebuilds the
 * file rows, clears earlier downloads and fetches each listed file in turn; a file counts only
 * when its digest matches the list. FetchFile checks the remote size with a HEAD request, then
 * streams into an atomic writer while a progress callback pumps events so that Stop and closing
 * can act. FInterrupted ends the loop between files, FAborted cancels the running transfer and
 * silences its messages, and FTransferring marks a transfer in progress.
 */
#include "updater/update_steps.h"

#include "base/atomic_file_writer.h"
#include "base/crypto.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "updater/address_fault.h"
#include "updater/update_file_server.h"
#include "updater/update_paths.h"

namespace vorax {

namespace fs = std::filesystem;

int TUpdateSteps::DownloadAll() {
    // Both flags are cleared on entry, so a stop from an earlier run does not end this one at
    // once.
    FInterrupted = false;
    FAborted = false;
    try {
        FView.SetOverallProgress(100, 0);
        FView.ClearRows();
        FView.AddRow(Gbk("分析文件升级信息..."), TRowIcon::Working);
        // The trailing slash lets file paths be appended straight to the address.
        if (!EndsWith(FUrlText, "/")) {
            FUrlText += "/";
            FView.SetUrlText(FUrlText);
        }
        TUpdateFileServer server(FProgramFolder, "update", "backup", FOptions.updateurl);
        FNameList.clear();
        if (server.FetchList(FListAddress, LocalListFile()) != 1) {
            Notify(Gbk("取得升级信息出错！"), Gbk("错误提示"), TMsgIcon::Error);
            return -1;
        }
        server.ComputeLocalState(FProgramFolder);
        LogRefused(server.List());
        FFreshList = server.TakeList();
        // Deletes copies left in the update folder by an earlier run and empties FVerified, so
        // only files verified in this run count.
        RemoveLeftovers();
        FView.ClearRows();
        const int count = FFreshList->Count();
        FView.SetOverallProgress(count, 0);
        for (int i = 0; i < count; ++i) {
            FNameList.push_back(FFreshList->Item(i).FileName);
            FView.AddRow(FFreshList->Item(i).FileName, TRowIcon::None);
        }
        int failed = 0;
        for (int i = 0; i < count; ++i) {
            // An interruption returns at once, without the failure notice.
            if (FInterrupted)
                return -1;
            if (!DownloadOne(i, FFreshList->Item(i)))
                ++failed;
            FView.SetOverallProgress(count, i + 1);
        }
        if (failed > 0 && !FInterrupted)
            Notify(Gbk("有") + std::to_string(failed) +
                       Gbk("个文件未能下载或校验不符，本次不安装任何文件，请稍后重试。"),
                   Gbk("提示"), TMsgIcon::Warning);
        // Returns 1 only when every file was either current or downloaded and verified; otherwise
        // returns -1.
        return FInterrupted || failed > 0 ? -1 : 1;
    } catch (const std::exception& error) {
        LogLine(error.what());
        return -1;
    }
}

void TUpdateSteps::RemoveLeftovers() {
    FVerified.clear();
    for (int i = 0; i < FFreshList->Count(); ++i) {
        const fs::path target = FProgramFolder / "update" / FFreshList->Item(i).RelativeName();
        std::error_code ec;
        if (StaysInside(FProgramFolder, target))
            fs::remove(target, ec);
    }
}

bool TUpdateSteps::DownloadOne(int row, const TUpdateFile& fresh) {
    // The decision is the one the user agreed to at start-up; a file new since then is judged afresh.
    const TUpdateFile* marked = FStartList->Find(fresh.FileName);
    const TUpdateFile& entry = marked ? *marked : fresh;
    const fs::path name = fresh.RelativeName();
    FView.SetRowIcon(row, TRowIcon::Working);
    FView.SetRowDate(row, fresh.datetime);
    const std::string address = FUrlText + UpdateFileUrlPart(name);
    const fs::path target = FProgramFolder / "update" / name;
    LogLine(Gbk("连接远程文件：") + address);
    std::error_code ec;
    // An installed file that is unchanged is skipped and counts as success; a missing file is
    // always downloaded.
    if (fs::exists(FProgramFolder / name, ec)) {
        if (entry.Unchanged()) {
            FView.SetRowStatus(row, Gbk("不需更新"));
            FView.SetRowIcon(row, TRowIcon::NotNeeded);
            LogLine(fresh.FileName + Gbk("文件不需要更新，跳过下载"));
            return true;
        }
        FView.SetRowStatus(row, Gbk("需要升级"));
    } else {
        FView.SetRowStatus(row, Gbk("需要创建"));
    }
    bool ok = false;
    // Both the download target and the installed path must stay inside the program folder, or the
    // file is not fetched.
    if (!StaysInside(FProgramFolder, target) || !StaysInside(FProgramFolder, FProgramFolder / name))
        LogLine(fresh.FileName + Gbk("经符号链接指向程序目录之外，不下载"));
    else
        ok = FetchFile(address, target);
    // An empty listed digest never verifies, so such a file is removed and counted as failed.
    if (ok && !Verified(target, fresh.FileMD5)) {
        LogLine(fresh.FileName + Gbk("文件校验失败，不安装"));
        fs::remove(target, ec);
        ok = false;
    }
    if (ok)
        FVerified.push_back(name);
    FView.SetRowIcon(row, ok ? TRowIcon::Downloaded : TRowIcon::Failed);
    return ok;
}

bool TUpdateSteps::Verified(const fs::path& file, const std::string& fileMd5) {
    try {
        return !fileMd5.empty() && SameText(FileMd5Hex(file), fileMd5);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<long long> TUpdateSteps::RemoteSize(const std::string& address) {
    THttpClient http;
    http.SetReadTimeout(1000);
    http.SetFollowRedirects(true);
    std::optional<long long> size = http.Head(address);
    if (!size) {
        LogLine(http.Error());
        if (!FAborted)
            Notify(
                AddressFault(http, address).value_or(Gbk("获取文件大小失败，请确定网络连接正常或下载模板文件存在！")),
                Gbk("提示；"));
    }
    return size;
}

bool TUpdateSteps::FetchFile(const std::string& address, const fs::path& target) {
    FView.SetFileProgress(100, 0);
    FTransferring = true;
    // The destructor clears FTransferring on every exit from this function, including early
    // returns and exceptions.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FTransferring};
    // An empty file is a file like any other.
    if (!RemoteSize(address))
        return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // The download lands complete or not at all: a partial file never carries the target's name.
    bool ok = false;
    std::optional<std::string> fault;
    try {
        TAtomicFileWriter out(target);
        THttpClient http;
        http.SetReadTimeout(2000);
        http.SetFollowRedirects(true);
        http.SetProgress([this](long long received, long long total) {
            FView.SetFileProgress(total, received);
            Ui().ProcessEvents();
            // Returning false stops the transfer once FAborted has been set during ProcessEvents.
            return !FAborted;
        });
        ok = http.Get(address, out.Stream());
        if (ok) {
            out.Commit();
        } else {
            LogLine(http.Error());
            fault = AddressFault(http, address);
        }
    } catch (const TFileError& e) {
        ok = false;
        LogLine(e.what());
    }
    if (!ok) {
        // A failed or aborted transfer leaves no file at the target, and only an abort stays
        // silent.
        fs::remove(target, ec);
        if (!FAborted)
            Notify(fault.value_or(Gbk("网络连接失败，请确定网络连接正常和网址正确！")), Gbk("提示；"));
        return false;
    }
    return true;
}

} // namespace vorax
