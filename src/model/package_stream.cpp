/*
 * Reads and writes data packages in which only the first 10240 archive bytes are enciphered.
 * EncipherStream turns that head into 10248 bytes, which is 1281 blocks. Every later byte is
 * stored unchanged at its archive offset plus 8. TPackageInput deciphers the head once and splits
 * reads at the boundary. TPackageOutput keeps head writes in memory, sends the rest to the
 * temporary file at shifted offsets, and enciphers the head on Commit.
 */
#include "model/package_stream.h"

#include "base/files.h"
#include "model/package_cipher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorax {

namespace {

constexpr std::size_t kPlainHead = 10240;
constexpr std::size_t kCipherHead = 10248;

// pread may return fewer bytes than asked, so it loops and retries on EINTR. A short count means
// end of file, not an error.
std::size_t ReadFully(int fd, char* out, std::size_t count, std::uint64_t offset, const std::filesystem::path& file) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw TFileError("cannot read " + file.string() + ": " + std::strerror(errno));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace

TPackageInput::TPackageInput(const std::filesystem::path& package) : FPackage(package) {
    FFd = ::open(package.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (FFd < 0 || ::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = errno;
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
        throw TFileError("cannot read " + package.string() + ": " + std::strerror(error));
    }
    std::string cipher(kCipherHead, '\0');
    // A package shorter than the head is read whole. If its length is zero or not a multiple of 8,
    // DecipherStream fails and the package is refused.
    cipher.resize(ReadFully(FFd, cipher.data(), cipher.size(), 0, package));
    // An archive shorter than the head was enciphered whole, and is deciphered whole.
    auto head = DecipherStream(cipher, PackagePassword());
    if (!head) {
        ::close(FFd);
        FFd = -1;
        throw TFileError(package.string() + " is not a package");
    }
    FHead = std::move(*head);
    auto total = static_cast<std::uint64_t>(st.st_size);
    // Example: a 50000-byte package gives 10240 + (50000 - 10248) = 49992 plain bytes.
    FSize = FHead.size() + (total > kCipherHead ? total - kCipherHead : 0);
}

TPackageInput::~TPackageInput() {
    if (FFd >= 0)
        ::close(FFd);
}

std::size_t TPackageInput::ReadAt(std::uint64_t offset, char* out, std::size_t count) {
    std::size_t done = 0;
    if (offset < FHead.size()) {
        done = std::min(count, static_cast<std::size_t>(FHead.size() - offset));
        std::memcpy(out, FHead.data() + offset, done);
    }
    if (done == count)
        return done;
    // Example: offset 10000 with count 500 copies 240 head bytes, then reads the file from 10000 +
    // 240 - 10240 + 10248 = 10248.
    std::uint64_t tail = offset + done - FHead.size() + kCipherHead;
    return done + ReadFully(FFd, out + done, count - done, tail, FPackage);
}

TPackageOutput::TPackageOutput(const std::filesystem::path& package) : FOut(package) {}

void TPackageOutput::WriteAt(std::uint64_t offset, std::string_view bytes) {
    // Head bytes are zero-filled as needed, so writes may arrive in any order. Bytes past the head
    // go to their offset plus 8, leaving room for the enciphered head.
    if (offset < kPlainHead) {
        std::size_t inHead = std::min(bytes.size(), static_cast<std::size_t>(kPlainHead - offset));
        if (FHead.size() < offset + inHead)
            FHead.resize(offset + inHead, '\0');
        FHead.replace(offset, inHead, bytes.substr(0, inHead));
        bytes.remove_prefix(inHead);
        offset += inHead;
    }
    if (!bytes.empty())
        FOut.WriteAt(offset - kPlainHead + kCipherHead, bytes);
}

void TPackageOutput::Commit(std::uint64_t size) {
    // An archive shorter than 10240 bytes has its whole content enciphered, as TPackageInput
    // expects. The head is written last, at offset 0.
    std::string head = FHead.substr(0, std::min<std::uint64_t>(size, kPlainHead));
    FOut.WriteAt(0, EncipherStream(head, PackagePassword()));
    FOut.Commit();
}

} // namespace vorax
