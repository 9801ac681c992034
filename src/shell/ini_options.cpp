#include "shell/ini_options.h"

#include "base/ini_file.h"

namespace vorax::shell {

void TIniOptions::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    try {
        StartUrl = TIniFile(file).ReadString("exe", "url", kDefaultStartUrl);
    } catch (const std::exception&) {
        // An unreadable file is a missing one.
    }
}

} // namespace vorax::shell
