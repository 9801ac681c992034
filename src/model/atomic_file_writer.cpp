/*
 * Implements the temp-file-and-rename writer on POSIX calls. The constructor creates a unique
 * hidden file beside the target, Write and CopyFrom append through its descriptor, and Commit sets
 * permissions, optionally syncs, closes and renames. FFd doubles as the state: a non-negative
 * value means uncommitted output exists, so the destructor closes and unlinks it. Commit sets FFd
 * to -1 whether or not it succeeds.
 */
#include "model/atomic_file_writer.h"

#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vorax {

namespace {

std::string SystemError() { return std::strerror(errno); }

} // namespace

TAtomicFileWriter::TAtomicFileWriter(const std::filesystem::path& target) : FTarget(target) {
    auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // For example, target "out/a.dat" gives "out/.a.dat.XXXXXX"; mkstemp replaces the six X's in
    // place, which is why it writes into FTemp's own buffer.
    FTemp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FFd = mkstemp(FTemp.data());
    if (FFd < 0)
        throw TFileError("cannot write " + target.string() + ": " + SystemError());
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (FFd >= 0) {
        ::close(FFd);
        ::unlink(FTemp.c_str());
    }
}

void TAtomicFileWriter::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(FFd, bytes.data(), bytes.size());
        // An interrupted write is retried, and a partial write only advances the view, so the loop
        // ends when every byte is out.
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write is treated as an error so the loop cannot spin forever.
        if (n <= 0)
            throw TFileError("cannot write " + FTarget.string() + ": " + SystemError());
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

long long TAtomicFileWriter::CopyFrom(const std::filesystem::path& file, long long offset) {
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw TFileError("cannot read " + file.string() + ": " + SystemError());
    std::vector<char> buffer(1 << 20);
    long long copied = 0;
    for (;;) {
        // pread reads at an explicit position, so the copy runs from `offset` to end of file
        // without moving any file pointer.
        ssize_t n = ::pread(in, buffer.data(), buffer.size(), offset + copied);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            std::string error = SystemError();
            ::close(in);
            throw TFileError("cannot read " + file.string() + ": " + error);
        }
        if (n == 0)
            break;
        try {
            Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        } catch (...) {
            ::close(in);
            throw;
        }
        copied += n;
    }
    ::close(in);
    return copied;
}

void TAtomicFileWriter::Commit(bool durable) {
    // A new file gets the usual permissions rather than mkstemp's private ones.
    mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(FFd, 0666 & ~mask) == 0 && (!durable || fsync(FFd) == 0);
    // close runs even when fchmod or fsync failed, and its result is folded into ok.
    ok = (::close(FFd) == 0) && ok;
    FFd = -1;
    // On any failure the temporary file is removed and the target is left untouched.
    if (!ok || std::rename(FTemp.c_str(), FTarget.c_str()) != 0) {
        std::string error = SystemError();
        ::unlink(FTemp.c_str());
        throw TFileError("cannot write " + FTarget.string() + ": " + error);
    }
}

} // namespace vorax
