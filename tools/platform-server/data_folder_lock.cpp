/*
 * Takes an advisory flock on ".serving.lock" inside the folder, creating both if needed. The lock
 * is shared for Serving and exclusive for Seeding, and both are non-blocking, so a conflict throws
 * at once instead of waiting. The descriptor stays open for the object's life, and closing it in
 * the destructor releases the lock.
 */
#include "data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace vorax {

TDataFolderLock::TDataFolderLock(const std::filesystem::path& folder, TKind kind) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / ".serving.lock";
    FFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (FFd < 0)
        throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    // When flock fails the file is still open, so it is closed before the kind-specific error is
    // thrown.
    if (::flock(FFd, (kind == Serving ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0)
        return;
    ::close(FFd);
    if (kind == Seeding)
        throw std::runtime_error("a running server serves " + folder.string() +
                                 ": stop it before seeding, or seed another folder");
    throw std::runtime_error(folder.string() + " is being seeded: serve it once seeding has finished");
}

TDataFolderLock::~TDataFolderLock() {
    ::close(FFd);
}

} // namespace vorax
