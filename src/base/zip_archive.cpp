/*
 * Writes a folder tree as a deflated ZIP archive through libzip, either to a file path or to a
 * TArchiveOutput. ItemsOf gathers a sorted, depth-first list of subfolders and regular files.
 * WriteItems adds each one with AddItem and then lets zip_close write the archive. A folder with
 * nothing in it gets a hand-made empty archive instead, and IsSafeEntryName is the name check that
 * extraction applies.
 */
#include "base/zip_archive.h"

#include "base/files.h"
#include "base/text.h"
#include "base/zip_stream_source.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace vorax {

namespace {

// zip_discard frees an archive without writing it, so an exception thrown before zip_close leaves
// no output behind.
struct TZipDiscard {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using TZipHandle = std::unique_ptr<zip_t, TZipDiscard>;

struct TTreeItem {
    std::string Name; // UTF-8, relative, "/" separators
    fs::path Path;
    bool IsDirectory;
};

// Depth first, names sorted, so the same folder always gives the same archive.
void CollectTree(const fs::path& dir, const std::string& prefix, std::vector<TTreeItem>& out) {
    std::vector<fs::directory_entry> children;
    for (const auto& entry : fs::directory_iterator(dir))
        children.push_back(entry);
    std::sort(children.begin(), children.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : children) {
        // symlink_status does not follow links, so a link is neither a directory nor a regular
        // file here and is skipped, along with devices and sockets.
        auto status = entry.symlink_status();
        std::string name = prefix + entry.path().filename().string();
        if (fs::is_directory(status)) {
            out.push_back({name, entry.path(), true});
            // Each folder is pushed before its contents, so libzip receives "a" before "a/b".
            CollectTree(entry.path(), name + "/", out);
        } else if (fs::is_regular_file(status)) {
            out.push_back({name, entry.path(), false});
        }
    }
}

// The state is the caller's TZipProgress, passed in through a const_cast in WriteItems.
void OnZipProgress(zip_t*, double fraction, void* state) {
    (*static_cast<const TZipProgress*>(state))(fraction);
}

void AddItem(zip_t* za, const TTreeItem& item, int level) {
    std::string name = Gbk(item.Name);
    // Names are added with the guessed encoding: libzip then stores the bytes unchanged and sets
    // the UTF-8 flag only for names declared UTF-8, which ours never are.
    if (item.IsDirectory) {
        zip_int64_t index = zip_dir_add(za, name.c_str(), ZIP_FL_ENC_GUESS);
        if (index < 0)
            throw TZipError("cannot add " + item.Name + ": " + zip_strerror(za));
        std::error_code ec;
        auto time = fs::last_write_time(item.Path, ec);
        if (!ec) {
            auto sys = std::chrono::file_clock::to_sys(time);
            zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), std::chrono::system_clock::to_time_t(sys), 0);
        }
        return;
    }
    // zip_source_file reads the file only when zip_close runs, so the file must still exist at
    // that point.
    zip_source_t* source = zip_source_file(za, item.Path.c_str(), 0, 0);
    if (source == nullptr)
        throw TZipError("cannot read " + item.Path.string() + ": " + zip_strerror(za));
    zip_int64_t index = zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // A failed zip_file_add leaves the source with the caller, so it is freed here to avoid
        // leaking it.
        zip_source_free(source);
        throw TZipError("cannot add " + item.Name + ": " + zip_strerror(za));
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level));
}

// libzip removes an archive that would hold no entries; an empty folder still gets a valid one.
std::string EmptyArchive() {
    // This is the 22-byte end-of-central-directory record: the signature followed by zero counts,
    // a zero size, a zero offset and an empty comment.
    std::string end(22, '\0');
    end.replace(0, 4, "PK\x05\x06");
    return end;
}

std::vector<TTreeItem> ItemsOf(const fs::path& folder) {
    std::vector<TTreeItem> items;
    try {
        if (!fs::is_directory(folder))
            throw TZipError("not a folder: " + folder.string());
        CollectTree(folder, "", items);
    } catch (const fs::filesystem_error& e) {
        // Errors from walking the folder, such as an unreadable subfolder, reach callers only as
        // TZipError.
        throw TZipError(e.what());
    }
    return items;
}

void WriteItems(TZipHandle za, const std::vector<TTreeItem>& items, const TZipProgress& progress, int level,
                const std::string& target) {
    // If any AddItem call throws, the handle is dropped and zip_discard runs, so nothing is
    // written.
    for (const auto& item : items)
        AddItem(za.get(), item, level);
    if (progress)
        zip_register_progress_callback_with_state(za.get(), 0.01, OnZipProgress, nullptr,
                                                  const_cast<TZipProgress*>(&progress));
    if (zip_close(za.get()) != 0)
        throw TZipError("cannot write " + target + ": " + zip_strerror(za.get()));
    // A successful zip_close has already freed the archive, so the handle gives up the pointer to
    // avoid discarding it a second time. A failed close keeps the handle, so the throw above
    // discards it.
    za.release();
}

} // namespace

void ZipFolderTree(const fs::path& folder, const fs::path& archive, const TZipProgress& progress, int level) {
    std::vector<TTreeItem> items = ItemsOf(folder);
    if (items.empty()) {
        WriteFileAtomic(archive, EmptyArchive());
        if (progress)
            progress(1.0);
        return;
    }
    int error = 0;
    TZipHandle za(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string text = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw TZipError("cannot create " + archive.string() + ": " + text);
    }
    // zip_close writes everything to a temporary file beside the archive and renames it at the end.
    WriteItems(std::move(za), items, progress, level, archive.string());
}

void ZipFolderTree(const fs::path& folder, TArchiveOutput& archive, const TZipProgress& progress, int level) {
    std::vector<TTreeItem> items = ItemsOf(folder);
    if (items.empty()) {
        std::string empty = EmptyArchive();
        // The whole empty archive is written at offset 0 and then committed at its length of 22
        // bytes.
        archive.WriteAt(0, empty);
        archive.Commit(empty.size());
        if (progress)
            progress(1.0);
        return;
    }
    // CreateArchive returns a raw zip_t* that the handle then owns.
    WriteItems(TZipHandle(CreateArchive(archive)), items, progress, level, "the archive");
}

bool IsSafeEntryName(std::string_view utf8Name) {
    // Rejects "", "/x" and "\x", and the next check rejects "C:x".
    if (utf8Name.empty() || utf8Name.front() == '/' || utf8Name.front() == '\\')
        return false;
    if (utf8Name.size() >= 2 && utf8Name[1] == ':')
        return false;
    std::size_t start = 0;
    // The loop uses <= so the last component is tested as well. For example, "a/../b" fails on its
    // middle part, while "a..b" and "a/.b" pass, because only a component that is exactly ".."
    // counts.
    while (start <= utf8Name.size()) {
        std::size_t end = utf8Name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = utf8Name.size();
        if (utf8Name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace vorax
