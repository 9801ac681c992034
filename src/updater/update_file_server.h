#pragma once

#include "updater/update_file.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vorax {

// The update list as published on the server, compared with the installed files.
class TUpdateFileServer {
public:
    TUpdateFileServer(std::filesystem::path baseFolder, std::string downloadFolderName, std::string backupFolderName,
                      std::string updateurl);

    // 1 on success, -1 when the list cannot be fetched (the current list is then empty).
    int FetchList(const std::string& address, const std::filesystem::path& localList);
    // 1 when the local list was read, 255 otherwise.
    int LoadLocalList(const std::filesystem::path& localList);
    int ComputeLocalState(const std::filesystem::path& programFolder);
    // True when at least one file differs from its installed copy.
    bool MarkChanged();
    // Copies each changed installed file to its backup folder as NAME.bak.
    void BackUpChanged();

    TUpdateFileList& List() { return *FList; }
    // Hands the current list over, leaving an empty one.
    std::unique_ptr<TUpdateFileList> TakeList();
    const std::string& updateurl() const { return FUpdateUrl; }
    // GBK; empty until something fails.
    const std::string& ErrorText() const { return FErrorText; }

private:
    std::unique_ptr<TUpdateFileList> FList;
    std::filesystem::path FBaseFolder;
    std::string FDownloadFolderName;
    std::string FBackupFolderName;
    std::string FUpdateUrl;
    std::string FErrorText;
};

} // namespace vorax
