/*
 * Keeps one update list and fills it either from the server, saving the response as the local list
 * file, or from that local file alone. ComputeLocalState then works out each entry's install,
 * download and backup folders and the MD5 of its installed file. MarkChanged and BackUpChanged
 * depend on those results, and TakeList hands the finished list to the caller. Every step that
 * fails replaces the list with an empty one, and FErrorText keeps the last GBK failure message.
 */
#include "updater/update_file_server.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "updater/address_fault.h"
#include "updater/update_file_pares.h"
#include "updater/update_paths.h"

namespace vorax {

namespace fs = std::filesystem;

namespace {

// 16 << 20 = 16,777,216 bytes, the largest list body the HTTP client will accept.
constexpr long long kMaxListBytes = 16LL << 20;

std::string ListError() {
    return Gbk("取得升级信息出错！");
}

} // namespace

TUpdateFileServer::TUpdateFileServer(fs::path baseFolder, std::string downloadFolderName, std::string backupFolderName,
                                     std::string updateurl)
    : FList(std::make_unique<TUpdateFileList>()), FBaseFolder(std::move(baseFolder)),
      FDownloadFolderName(std::move(downloadFolderName)), FBackupFolderName(std::move(backupFolderName)),
      FUpdateUrl(std::move(updateurl)) {}

std::unique_ptr<TUpdateFileList> TUpdateFileServer::TakeList() {
    auto list = std::move(FList);
    FList = std::make_unique<TUpdateFileList>();
    return list;
}

// The list and the old local copy are both dropped first, so a failed fetch leaves no stale list
// in memory or on disk for a later LoadLocalList.
int TUpdateFileServer::FetchList(const std::string& address, const fs::path& localList) {
    FList = std::make_unique<TUpdateFileList>();
    std::error_code ec;
    fs::remove(localList, ec);
    try {
        THttpClient http;
        http.SetReadTimeout(1000);
        http.SetFollowRedirects(true);
        http.SetMaxBodySize(kMaxListBytes);
        std::string body;
        if (!http.Get(address, body)) {
            // A diagnosis from AddressFault takes priority; without one, the message falls back to
            // the client's own error text and the address.
            const auto fault = AddressFault(http, address);
            // The list's address is made of the settings file's updateurl and SubSys.
            FErrorText = ListError() + " " +
                         (fault ? *fault + Gbk("（请核对 update.dll 中的 updateurl 和 SubSys）")
                                : Gbk("无法连接升级服务器（") + http.Error() + Gbk("）：") + address);
            return -1;
        }
        fs::create_directories(localList.parent_path());
        // The body is written to disk first and then parsed from that file, so the saved local
        // list is the same text the current list came from.
        WriteFileAtomic(localList, body);
        // If Parse finds no file, FList stays the empty list from the start, yet the result is
        // still 1.
        if (auto list = TUpdateFilePares::Parse(localList))
            FList = std::move(list);
        return 1;
    } catch (const std::exception&) {
        FList = std::make_unique<TUpdateFileList>();
        FErrorText = ListError() + " " + address;
        return -1;
    }
}

// A missing file returns 255 without touching FErrorText; only an exception sets it.
int TUpdateFileServer::LoadLocalList(const fs::path& localList) {
    try {
        auto list = TUpdateFilePares::Parse(localList);
        if (!list) {
            FList = std::make_unique<TUpdateFileList>();
            return 255;
        }
        FList = std::move(list);
        return 1;
    } catch (const std::exception&) {
        FList = std::make_unique<TUpdateFileList>();
        FErrorText = ListError();
        return 255;
    }
}

// This replaces the base folder given to the constructor, so every path below follows the latest
// program folder.
int TUpdateFileServer::ComputeLocalState(const fs::path& programFolder) {
    FBaseFolder = programFolder;
    for (int i = 0; i < FList->Count(); ++i) {
        TUpdateFile& file = FList->Item(i);
        // A FilePath that fails to convert falls back to the program folder itself. For example,
        // with the names StartUp passes, "plugins\x" gives base/plugins/x, base/update/plugins/x
        // and base/backup/plugins/x.
        fs::path folder = UpdateFolderPath(file.FilePath).value_or(fs::path());
        file.InstallFolder = FBaseFolder / folder;
        file.DownloadFolder = FBaseFolder / FDownloadFolderName / folder;
        file.BackupFolder = FBaseFolder / FBackupFolderName / folder;
        std::error_code ec;
        file.LocalExists = fs::is_regular_file(file.InstalledFile(), ec);
        // Clearing the hash first keeps an earlier call's hash from surviving after the file has
        // gone.
        file.LocalMD5.clear();
        if (file.LocalExists) {
            try {
                file.LocalMD5 = FileMd5Hex(file.InstalledFile());
            } catch (const std::exception&) {
                // An unreadable installed file compares as different and is replaced.
            }
        }
    }
    return 1;
}

bool TUpdateFileServer::MarkChanged() {
    bool any = false;
    for (int i = 0; i < FList->Count(); ++i) {
        TUpdateFile& file = FList->Item(i);
        file.NeedUpdate = !file.Unchanged();
        // The loop keeps going after the first change so that every entry's NeedUpdate is set.
        any = any || file.NeedUpdate;
    }
    return any;
}

void TUpdateFileServer::BackUpChanged() {
    for (int i = 0; i < FList->Count(); ++i) {
        const TUpdateFile& file = FList->Item(i);
        // Entries are skipped when they are unchanged, when there is nothing installed to copy, or
        // when their backup path leads out of the base folder through a link.
        if (file.Unchanged() || !file.LocalExists || !StaysInside(FBaseFolder, file.BackupFile()))
            continue;
        try {
            fs::create_directories(file.BackupFile().parent_path());
            CopyFileReplacing(file.InstalledFile(), file.BackupFile());
        } catch (const std::exception&) {
            // One file that cannot be backed up does not stop the others.
        }
    }
}

} // namespace vorax
