#include "server/up_and_load.h"

#include "base/crypto.h"
#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vorax {

std::string FileMD5(const std::filesystem::path& file) {
    try {
        return FileMd5Hex(file);
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

// The "flags:" line of /proc/PID/fdinfo/FD, an octal number; -1 when unreadable.
long FdFlags(const fs::path& fdInfo) {
    std::ifstream in(fdInfo);
    std::string key;
    while (in >> key) {
        if (key == "flags:") {
            std::string value;
            in >> value;
            return std::strtol(value.c_str(), nullptr, 8);
        }
        in.ignore(4096, '\n');
    }
    return -1;
}

enum class TWriters { None, Some, Unknown };

// The kernel grants a read lease only while no process of any user has the file open for writing, so
// taking one and giving it straight back answers the question in two calls. Needs the file to be ours
// (or CAP_LEASE) and a file system with leases; Unknown otherwise. O_NONBLOCK: neither a FIFO nor
// another holder's lease can make the probe wait.
TWriters ProbeWritersByLease(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return TWriters::Unknown;
    TWriters result = TWriters::Unknown;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        result = TWriters::None;
    } else if (errno == EAGAIN) {
        result = TWriters::Some;
    }
    ::close(fd);
    return result;
}

// Every process's open descriptors are listed under /proc/PID/fd, each a link to its file (compared by
// device and inode, which survives renames and hard links), and /proc/PID/fdinfo/FD gives the mode it
// was opened with. Processes of other users cannot be seen and count as not holding the file; our own
// process is left out.
bool ScanForWriters(const fs::path& file) {
    struct stat target {};
    if (::stat(file.c_str(), &target) != 0)
        return false;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    for (fs::directory_iterator proc("/proc", ec), end; !ec && proc != end; proc.increment(ec)) {
        const std::string pid = proc->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self)
            continue;
        std::error_code fdError;
        for (fs::directory_iterator fd(proc->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            struct stat open {};
            if (::stat(fd->path().c_str(), &open) != 0 || open.st_dev != target.st_dev || open.st_ino != target.st_ino)
                continue;
            const long flags = FdFlags(proc->path() / "fdinfo" / fd->path().filename());
            if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY)
                return true;
        }
    }
    return false;
}

} // namespace

// Linux has no share modes, so opening "without sharing" cannot fail the way it does elsewhere. What
// that test protects against is taking a file another program is still writing (a PDF being printed or
// exported), so we ask whether anyone has it open for writing: by a lease probe where the kernel allows
// one, else by looking through the open files of every process we can see.
bool IsFileInUse(const std::filesystem::path& file) {
    switch (ProbeWritersByLease(file)) {
    case TWriters::None:
        return false;
    case TWriters::Some:
        return true;
    case TWriters::Unknown:
        break;
    }
    return ScanForWriters(file);
}

} // namespace vorax
