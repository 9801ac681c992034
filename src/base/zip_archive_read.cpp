/*
 * Reads ZIP archives through libzip, from a path or from a TArchiveInput, and lists or extracts
 * their entries. ReadEntry decodes each name as UTF-8 or GBK and flags directories and Unix links.
 * SafeEntries rejects the whole archive before anything is written if any entry is unsafe.
 * ExtractTree recreates the tree, while ExtractByFileName flattens the matching files into one
 * folder. Both use MakeFolders to refuse paths that pass through links, and they share a
 * TProgressCounter that enforces kMaxUnpackedBytes. Each file is written through
 * TAtomicFileWriter.
 */
#include "base/atomic_file_writer.h"
#include "base/content_limits.h"
#include "base/files.h"
#include "base/text.h"
#include "base/zip_archive.h"
#include "base/zip_stream_source.h"

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace vorax {

namespace {

struct TZipDiscard {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using TZipHandle = std::unique_ptr<zip_t, TZipDiscard>;

struct TZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

TZipHandle OpenForReading(const fs::path& archive) {
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive for consistency when it opens it, so a damaged
    // archive fails here rather than halfway through extraction.
    TZipHandle za(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string text = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw TZipError("cannot open " + archive.string() + ": " + text);
    }
    return za;
}

bool HasHighBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TZipEntry ReadEntry(zip_t* za, zip_uint64_t index) {
    const char* raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr)
        throw TZipError(std::string("unreadable entry name: ") + zip_strerror(za));
    TZipEntry entry;
    entry.RawName = raw;
    // Strict decoding leaves a name unchanged only when the archive marks it UTF-8; every other
    // name is taken as GBK, the encoding our archives and the server's use.
    const char* strict = zip_get_name(za, index, ZIP_FL_ENC_STRICT);
    // A name made only of ASCII bytes reads the same in every encoding, so it counts as GBK and
    // Utf8 leaves it unchanged.
    bool isUtf8 = HasHighBytes(entry.RawName) && strict != nullptr && entry.RawName == strict;
    entry.Name = ReplaceAll(isUtf8 ? entry.RawName : Utf8(entry.RawName), "\\", "/");
    // The trailing "/" marks a directory, and it is stripped afterwards, so "a/b/" becomes Name
    // "a/b" with IsDirectory set.
    entry.IsDirectory = !entry.Name.empty() && entry.Name.back() == '/';
    while (!entry.Name.empty() && entry.Name.back() == '/')
        entry.Name.pop_back();
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX)
        entry.IsLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        entry.Size = st.size;
    return entry;
}

std::vector<TZipEntry> AllEntries(zip_t* za) {
    std::vector<TZipEntry> entries;
    zip_int64_t count = zip_get_num_entries(za, 0);
    // Entries are read in index order, so a position in the returned vector is also the libzip
    // index that ExtractTree and ExtractByFileName pass to ExtractFile.
    for (zip_int64_t i = 0; i < count; ++i)
        entries.push_back(ReadEntry(za, static_cast<zip_uint64_t>(i)));
    return entries;
}

// All entries, or TZipError when any of them could leave the target folder.
std::vector<TZipEntry> SafeEntries(zip_t* za) {
    auto entries = AllEntries(za);
    for (const auto& entry : entries)
        if (entry.IsLink || !IsSafeEntryName(entry.Name))
            throw TZipError("refused archive entry: " + entry.Name);
    return entries;
}

std::vector<std::string> Components(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        // For example, "a//./b" gives {"a", "b"}. A name that is only "." or empty gives no parts
        // at all.
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// Creates the folders below `root` one by one, refusing to pass through a link that could lead out.
fs::path MakeFolders(const fs::path& root, const std::vector<std::string>& parts, std::size_t count) {
    // With count 0 the root is returned unchanged, which is the case for a file at the top level.
    fs::path path = root;
    for (std::size_t i = 0; i < count; ++i) {
        path /= parts[i];
        // The check uses symlink_status, so a link that already exists on disk is caught here,
        // even one that points to a folder.
        auto status = fs::symlink_status(path);
        if (fs::is_symlink(status))
            throw TZipError("refused to extract through the link " + path.string());
        if (!fs::exists(status))
            fs::create_directory(path);
        else if (!fs::is_directory(status))
            throw TZipError("not a folder: " + path.string());
    }
    return path;
}

std::string TooLarge() {
    return "the archive unpacks to more than " + std::to_string(kMaxUnpackedBytes >> 20) +
           " MB, the limit for one package";
}

// Counts what is written, and refuses an archive whose entries, declared or as they unpack, pass
// the limit: a small archive of zeros must not fill the disk.
struct TProgressCounter {
    const TZipProgress& Report;
    std::uint64_t Total;
    std::uint64_t Done = 0;
    // Declared sizes are checked before anything is written, and Add then checks the bytes
    // actually unpacked, in case the declared sizes are false.
    TProgressCounter(const TZipProgress& report, std::uint64_t total) : Report(report), Total(total) {
        if (Total > kMaxUnpackedBytes)
            throw TZipError(TooLarge());
    }
    // False when the bytes pass the limit.
    bool Add(std::uint64_t bytes) {
        Done += bytes;
        // When the total is 0, nothing is reported, which avoids a division by zero.
        if (Report && Total > 0)
            Report(static_cast<double>(Done) / static_cast<double>(Total));
        return Done <= kMaxUnpackedBytes;
    }
};

// Writes beside the target and renames, so an interrupted extraction never leaves half a file.
void ExtractFile(zip_t* za, zip_uint64_t index, const fs::path& target, TProgressCounter& counter) {
    std::unique_ptr<zip_file_t, TZipFileClose> in(zip_fopen_index(za, index, 0));
    if (!in)
        throw TZipError("cannot read " + target.filename().string() + ": " + zip_strerror(za));
    try {
        TAtomicFileWriter out(target);
        // A 256 KiB (1 << 18) buffer.
        std::vector<char> buffer(1 << 18);
        for (;;) {
            zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            if (n < 0)
                throw TZipError("broken entry " + target.filename().string() + ": " + zip_file_strerror(in.get()));
            if (n == 0)
                break;
            out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            // The limit is checked after each chunk has been written but before Commit, so an
            // oversized file is never renamed into place.
            if (!counter.Add(static_cast<std::uint64_t>(n)))
                throw TZipError(TooLarge());
        }
        out.Commit(false);
    } catch (const TFileError& e) {
        throw TZipError(e.what());
    }
}

// Converts std::filesystem errors into TZipError and returns whatever body returns.
template <typename Body> auto Guard(Body body) {
    try {
        return body();
    } catch (const fs::filesystem_error& e) {
        throw TZipError(e.what());
    }
}

void ExtractTree(TZipHandle za, const fs::path& folder, const TZipProgress& progress) {
    // SafeEntries runs before any folder is created, so a refused archive leaves the disk
    // untouched.
    auto entries = SafeEntries(za.get());
    Guard([&] {
        std::uint64_t total = 0;
        for (const auto& entry : entries)
            total += entry.IsDirectory ? 0 : entry.Size;
        TProgressCounter counter{progress, total};
        // The target folder is created even when the archive has no entries.
        fs::create_directories(folder);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto parts = Components(entries[i].Name);
            if (parts.empty())
                continue;
            if (entries[i].IsDirectory) {
                // For a file, only the parent folders are made, and its last part becomes the file
                // name.
                MakeFolders(folder, parts, parts.size());
                continue;
            }
            fs::path parent = MakeFolders(folder, parts, parts.size() - 1);
            ExtractFile(za.get(), i, parent / parts.back(), counter);
        }
        if (progress)
            progress(1.0);
    });
}

// Matching ignores ASCII case and looks only at the last component. Matching files land side by
// side in folder, so a later match with the same name replaces an earlier one, and each still
// counts in the result.
int ExtractByFileName(TZipHandle za, const fs::path& folder, std::string_view fileName, const TZipProgress& progress) {
    auto entries = SafeEntries(za.get());
    return Guard([&] {
        std::vector<std::size_t> chosen;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto parts = Components(entries[i].Name);
            if (!entries[i].IsDirectory && !parts.empty() && SameText(parts.back(), fileName)) {
                chosen.push_back(i);
                total += entries[i].Size;
            }
        }
        TProgressCounter counter{progress, total};
        // The folder is created only when something matches. Progress still ends at 1.0 and the
        // result is 0 when nothing does.
        if (!chosen.empty())
            fs::create_directories(folder);
        for (std::size_t i : chosen)
            ExtractFile(za.get(), i, folder / Components(entries[i].Name).back(), counter);
        if (progress)
            progress(1.0);
        return static_cast<int>(chosen.size());
    });
}

} // namespace

// The listing applies no safety check, so unsafe entries are returned as they are.
std::vector<TZipEntry> ListZipEntries(const fs::path& archive) {
    TZipHandle za = OpenForReading(archive);
    return AllEntries(za.get());
}

void UnzipTree(const fs::path& archive, const fs::path& folder, const TZipProgress& progress) {
    ExtractTree(OpenForReading(archive), folder, progress);
}

void UnzipTree(TArchiveInput& archive, const fs::path& folder, const TZipProgress& progress) {
    ExtractTree(TZipHandle(OpenArchive(archive)), folder, progress);
}

int UnzipByFileName(const fs::path& archive, const fs::path& folder, std::string_view fileName,
                    const TZipProgress& progress) {
    return ExtractByFileName(OpenForReading(archive), folder, fileName, progress);
}

int UnzipByFileName(TArchiveInput& archive, const fs::path& folder, std::string_view fileName,
                    const TZipProgress& progress) {
    return ExtractByFileName(TZipHandle(OpenArchive(archive)), folder, fileName, progress);
}

} // namespace vorax
