#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

namespace fs = std::filesystem;

// Thrown when an archive cannot be written or read, or holds an entry that would leave its folder.
class TZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Called with the fraction done, 0 to 1.
using TZipProgress = std::function<void(double)>;

struct TZipEntry {
    std::string RawName; // the bytes as stored (GBK in our archives)
    std::string Name;    // UTF-8, "/" separators, no trailing "/"
    bool IsDirectory = false;
    bool IsLink = false;
    std::uint64_t Size = 0;
};

// An archive read from something other than a plain file (a package with an enciphered head).
class TArchiveInput {
public:
    virtual ~TArchiveInput() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to `count` bytes from `offset`; fewer only at the end. Throws on a read error.
    virtual std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t count) = 0;
};

// Where an archive is written when it is not a plain file. The writer may go back to patch
// bytes it wrote before; Commit ends a complete archive of `size` bytes, Rollback a failed one.
class TArchiveOutput {
public:
    virtual ~TArchiveOutput() = default;
    virtual void WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
    virtual void Commit(std::uint64_t size) = 0;
    virtual void Rollback() noexcept = 0;
};

// Zips everything below `folder` into `archive`, which is replaced only once complete: deflate,
// names relative to `folder` with "/" separators stored as GBK bytes, a directory entry for
// every subfolder. Links are not followed and not stored.
void ZipFolderTree(const fs::path& folder, const fs::path& archive, const TZipProgress& progress = {}, int level = 6);

void ZipFolderTree(const fs::path& folder, TArchiveOutput& archive, const TZipProgress& progress = {}, int level = 6);

std::vector<TZipEntry> ListZipEntries(const fs::path& archive);

// True when a UTF-8 entry name stays inside its folder: not absolute, no drive, no "..".
bool IsSafeEntryName(std::string_view utf8Name);

// Extracts every entry below `folder`, recreating subfolders and replacing existing files.
// An archive with an absolute, ".." or link entry is refused before anything is written.
void UnzipTree(const fs::path& archive, const fs::path& folder, const TZipProgress& progress = {});
void UnzipTree(TArchiveInput& archive, const fs::path& folder, const TZipProgress& progress = {});

// Extracts into `folder` itself (no subfolders) the files whose last name component equals
// `fileName` (UTF-8) ignoring ASCII case; refuses unsafe archives as UnzipTree does.
// Returns how many files were written.
int UnzipByFileName(const fs::path& archive, const fs::path& folder, std::string_view fileName,
                    const TZipProgress& progress = {});
int UnzipByFileName(TArchiveInput& archive, const fs::path& folder, std::string_view fileName,
                    const TZipProgress& progress = {});

} // namespace vorax
