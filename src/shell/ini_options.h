#pragma once

#include <filesystem>
#include <string>

namespace vorax::shell {

// Where the tabs start when the options file names no address: the stand-in platform on this machine.
inline constexpr const char* kDefaultStartUrl = "http://127.0.0.1:8090/mh/";

// The shell's part of the options file "update.dll", which only the updater writes.
class TIniOptions {
public:
    std::string StartUrl = kDefaultStartUrl;

    // Section "exe", key "url", taken as written; a missing file or key keeps the default.
    void Load(const std::filesystem::path& file);
};

} // namespace vorax::shell
