#pragma once

#include <filesystem>
#include <string>

namespace vorax {

// Where the update list lives when the options file names no server: the stand-in server's
// update role on this machine.
inline constexpr const char* kDefaultUpdateUrl = "http://127.0.0.1:8090/voraxclient/";

// The updater's part of the options file "update.dll", shared with the client shell.
class TIniOptions {
public:
    std::string SubSys = "voraxclient";
    bool IsUpdate = false;
    std::string RunExe = "voraxclient";
    bool UpdateDownload = false;
    std::string updateurl = kDefaultUpdateUrl;

    // Reads the five values when the file exists; a value that cannot be read keeps what it had.
    void Load(const std::filesystem::path& file);
    // Writes the five values, keeping the file's other sections and keys; errors are ignored.
    void Save(const std::filesystem::path& file) const;

    // updateurl + SubSys + ".htm".
    std::string ListAddress() const;
};

} // namespace vorax
