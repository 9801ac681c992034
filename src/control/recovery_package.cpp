/*
 * Places recovery packages: the folder comes from the environment, the file name from the two
 * identifiers, and keeping one packs the work folder there. A name that is not a plain file name,
 * or that SafeJoin rejects, gives an empty path, which KeepRecoveryPackage passes on as its
 * failure.
 */
#include "control/recovery_package.h"

#include <cstdlib>

#include "base/files.h"
#include "model/build_data_file.h"

namespace vorax {

std::filesystem::path RecoveryFolder() {
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else
        data = std::filesystem::temp_directory_path();
    return data / "vorax" / "recovery";
}

std::filesystem::path RecoveryPackagePath(const std::string& xmguid, const std::string& rwguid) {
    if (xmguid.empty() && rwguid.empty())
        return {};
    // The identifiers are joined with no separator: xmguid "A1" and rwguid "B2" give "A1B2.dat",
    // and one empty identifier still yields a name from the other.
    const std::string name = xmguid + rwguid + ".dat";
    if (PlainFileName(name) != name)
        return {};
    try {
        return SafeJoin(RecoveryFolder(), name);
    } catch (const TFileError&) {
        return {};
    }
}

std::filesystem::path KeepRecoveryPackage(const std::filesystem::path& workFolder, const std::string& xmguid,
                                          const std::string& rwguid, const TEditorContext& context) {
    const std::filesystem::path package = RecoveryPackagePath(xmguid, rwguid);
    if (package.empty())
        return {};
    std::error_code ec;
    std::filesystem::create_directories(package.parent_path(), ec);
    return TBuildDataFile(context).PackWorkFolder(workFolder, package);
}

} // namespace vorax
