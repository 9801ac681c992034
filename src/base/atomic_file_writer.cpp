/*
 * Writes a file by building it in a hidden temporary file beside the target and renaming it over
 * the target on Commit. If Commit is never reached, the destructor removes the temporary file.
 * Write appends at the current end, WriteAt writes at any offset, and CopyFrom streams another
 * file through Write. Stream returns an ostream whose buffer collects up to 64 KiB before passing
 * it to Write. After Commit or Rollback the descriptor is -1, so any later write throws.
 */
#include "base/atomic_file_writer.h"

#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <vector>

namespace vorax {

namespace {

std::string SystemError() {
    return std::strerror(errno);
}

// The process's file creation mask, read once: reading it means setting it, which would race
// with other threads creating files.
mode_t CreationMask() {
    // umask(0) returns the old mask while clearing it, and the second call puts it back. The
    // static is initialised only once.
    static const mode_t mask = [] {
        mode_t value = umask(0);
        umask(value);
        return value;
    }();
    return mask;
}

} // namespace

// Collects small writes of a stream producer into blocks for the file.
class TAtomicFileWriter::TStreamBuffer : public std::streambuf {
public:
    // A 64 KiB put area; bytes reach the file only when it fills or the stream is flushed.
    explicit TStreamBuffer(TAtomicFileWriter& owner) : FOwner(owner), FBlock(1 << 16) {
        setp(FBlock.data(), FBlock.data() + FBlock.size());
    }
    // Hands everything between pbase and pptr to Write and empties the area. A write error becomes
    // -1, which the stream reports as a failure.
    int sync() override {
        try {
            FOwner.Write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
        } catch (const TFileError&) {
            return -1;
        }
        setp(FBlock.data(), FBlock.data() + FBlock.size());
        return 0;
    }

protected:
    // Called when the area is full: it flushes, then stores c in the emptied area. An EOF argument
    // only flushes.
    int_type overflow(int_type c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    TAtomicFileWriter& FOwner;
    std::vector<char> FBlock;
};

TAtomicFileWriter::TAtomicFileWriter(const std::filesystem::path& target) : FTarget(target) {
    auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The temporary file sits in the target's folder so the final rename stays within one file
    // system.
    FTemp = (folder / ".vorax-XXXXXX").string();
    // mkostemp replaces the X's in FTemp in place, and O_CLOEXEC keeps the descriptor out of child
    // processes.
    FFd = mkostemp(FTemp.data(), O_CLOEXEC);
    if (FFd < 0)
        throw TFileError("cannot write " + target.string() + ": " + SystemError());
}

TAtomicFileWriter::~TAtomicFileWriter() {
    Rollback();
}

// An FFd of -1 marks the writer closed, so a second call, or the destructor after Commit, does
// nothing.
void TAtomicFileWriter::Rollback() noexcept {
    if (FFd >= 0) {
        ::close(FFd);
        ::unlink(FTemp.c_str());
        FFd = -1;
    }
}

void TAtomicFileWriter::Write(std::string_view bytes) {
    WriteAt(FEnd, bytes);
}

void TAtomicFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes) {
    if (FFd < 0)
        throw TFileError("cannot write " + FTarget.string() + ": already closed");
    while (!bytes.empty()) {
        // pwrite may write less than asked, so the loop continues from where it stopped and
        // retries on EINTR.
        ssize_t n = ::pwrite(FFd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw TFileError("cannot write " + FTarget.string() + ": " + SystemError());
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    // Writing inside the file never moves the end: with FEnd at 100, 5 bytes at 10 leave it at
    // 100, while 5 bytes at 98 make it 103.
    FEnd = std::max(FEnd, offset);
}

long long TAtomicFileWriter::CopyFrom(const std::filesystem::path& file, long long offset,
                                      const std::function<void(std::string_view)>& seen) {
    // offset is a position in the source file; the bytes are always appended at this file's end.
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw TFileError("cannot read " + file.string() + ": " + SystemError());
    std::vector<char> buffer(1 << 20);
    long long copied = 0;
    for (;;) {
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
        const std::string_view block(buffer.data(), static_cast<std::size_t>(n));
        // seen gets each block after it is written, and the input is closed on every exit path.
        try {
            Write(block);
            if (seen)
                seen(block);
        } catch (...) {
            ::close(in);
            throw;
        }
        copied += n;
    }
    ::close(in);
    return copied;
}

std::ostream& TAtomicFileWriter::Stream() {
    if (!FStream) {
        // The buffer is made first because the stream keeps a pointer to it.
        FBuffer = std::make_unique<TStreamBuffer>(*this);
        FStream = std::make_unique<std::ostream>(FBuffer.get());
    }
    return *FStream;
}

void TAtomicFileWriter::Commit(bool durable) {
    // A failed flush leaves bytes unwritten, so the file is discarded.
    if (FStream && !FStream->flush()) {
        Rollback();
        throw TFileError("cannot write " + FTarget.string());
    }
    // A new file gets the usual permissions rather than mkstemp's private ones.
    bool ok = fchmod(FFd, 0666 & ~CreationMask()) == 0 && (!durable || fsync(FFd) == 0);
    // close is evaluated first, so the descriptor is released even if fchmod or fsync failed.
    ok = (::close(FFd) == 0) && ok;
    FFd = -1;
    // rename replaces the target in one step; on any failure the temporary file is removed.
    if (!ok || std::rename(FTemp.c_str(), FTarget.c_str()) != 0) {
        std::string error = SystemError();
        ::unlink(FTemp.c_str());
        throw TFileError("cannot write " + FTarget.string() + ": " + error);
    }
}

} // namespace vorax
