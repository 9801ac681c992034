#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorax {

// One section of the update list: a file as it lies on the server, and its installed state.
struct TUpdateFile {
    std::string FileName; // the section name (GBK)
    std::string FilePath;
    std::string FileMD5;
    std::string regsvr32 = "0";
    std::string run = "0";
    std::string datetime;
    std::filesystem::path DownloadFolder;
    std::filesystem::path BackupFolder;
    std::filesystem::path InstallFolder;
    std::string LocalMD5;
    bool LocalExists = false;
    bool NeedUpdate = false;

    // The installed copy has the listed digest; digests compare without letter case.
    bool Unchanged() const;
    // The section name as a path below the folders; empty for a name the list refuses.
    std::filesystem::path RelativeName() const;
    std::filesystem::path InstalledFile() const { return InstallFolder / RelativeName(); }
    std::filesystem::path BackupFile() const;
};

// An owning list of update files in section order.
class TUpdateFileList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TUpdateFile& Item(int index) { return *FItems.at(static_cast<std::size_t>(index)); }
    const TUpdateFile& Item(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    void Add(std::unique_ptr<TUpdateFile> file) { FItems.push_back(std::move(file)); }
    TUpdateFile& AddNew();
    // By section name, ignoring ASCII case; nullptr when absent.
    const TUpdateFile* Find(std::string_view name) const;

    // Sections left out because their name or folder would leave the program folder, with why.
    const std::vector<std::string>& Refused() const { return FRefused; }
    void AddRefused(std::string why) { FRefused.push_back(std::move(why)); }

private:
    std::vector<std::unique_ptr<TUpdateFile>> FItems;
    std::vector<std::string> FRefused;
};

} // namespace vorax
