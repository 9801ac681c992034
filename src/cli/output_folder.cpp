/*
 * Prepares a folder for a command to write into: it creates any missing folders, then checks that
 * a new file can really be made inside. The constructor records the highest folder it had to
 * create. The destructor removes that folder and everything in it, unless Keep has cleared the
 * record first.
 */
#include "cli/output_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vorax::cli {

namespace fs = std::filesystem;

std::string CannotWriteInto(const fs::path& folder) {
    // A probe file answers for read-only mounts and permissions alike, also for root.
    const fs::path probe = folder / (".vorax-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

TOutputFolder::TOutputFolder(fs::path folder) : FPath(std::move(folder)) {
    fs::path top = FPath;
    std::error_code ec;
    // Climbs to the highest missing ancestor. For /a/b/c where only /a exists, top ends as /a/b,
    // which is what removal later takes away.
    while (!top.parent_path().empty() && top.parent_path() != top && !fs::exists(top.parent_path(), ec))
        top = top.parent_path();
    const bool existed = fs::exists(FPath, ec);
    fs::create_directories(FPath, ec);
    if (ec) {
        FError = ec.message();
        return;
    }
    if (!existed)
        FMadeTop = top;
    FError = CannotWriteInto(FPath);
}

TOutputFolder::~TOutputFolder() {
    std::error_code ec;
    if (!FMadeTop.empty())
        fs::remove_all(FMadeTop, ec);
}

} // namespace vorax::cli
