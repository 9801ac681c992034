/*
 * Filesystem helpers for the rest of the program: case-insensitive lookup, atomic writes through
 * TAtomicFileWriter, tree deletion, random work folders, joining outside names below a folder, and
 * GBK/UTF-8 path conversion. Most failures throw TFileError; the lookup and deletion helpers
 * swallow errors instead.
 */
#include "files.h"

#include "atomic_file_writer.h"
#include "guid.h"
#include "text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace vorax {

std::optional<fs::path> FindIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    fs::path exact = folder / fs::path(std::string(name));
    // symlink_status makes a dangling link count as present. With only other-case names present,
    // the first in directory order wins; an unreadable folder gives nullopt.
    if (fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameText(it->path().filename().string(), name))
            return it->path();
    return std::nullopt;
}

fs::path PrepareCaseTwin(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string existing = it->path().filename().string();
        // The exact name is kept and errors are ignored; a non-empty twin folder stays, since
        // remove deletes only files and empty folders.
        if (existing != name && SameText(existing, name))
            fs::remove(it->path(), ec);
    }
    return folder / fs::path(std::string(name));
}

std::string ReadFileBytes(const fs::path& file) {
    // A folder opens as a stream on Linux and fails only on the first read.
    if (std::error_code ec; fs::is_directory(file, ec))
        throw TFileError("cannot read " + file.string() + ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw TFileError("cannot open " + file.string() + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw TFileError("cannot read " + file.string());
    return bytes;
}

void WriteFileAtomic(const fs::path& file, std::string_view bytes) {
    // If Write throws, the writer dies uncommitted and the target keeps its old content.
    TAtomicFileWriter out(file);
    out.Write(bytes);
    out.Commit();
}

void CopyFileReplacing(const fs::path& from, const fs::path& to) {
    // The source is read whole before the target is written, so copying a file onto itself leaves
    // it unchanged.
    WriteFileAtomic(to, ReadFileBytes(from));
}

// Walks the tree with a list of pending folders instead of recursion: a deep tree costs one path
// per level, not an open directory per level.
void DeleteFolderTree(const fs::path& folder) noexcept {
    std::error_code ec;
    if (folder.empty() || !fs::exists(fs::symlink_status(folder, ec)))
        return;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) {
        fs::remove(folder, ec);
        return;
    }
    struct TPending {
        fs::path Path;
        bool Emptied;
    };
    // Each folder is visited twice: first it is marked Emptied and its subfolders are pushed above
    // it; once they are all popped, it is on top again and is removed.
    std::vector<TPending> pending{{folder, false}};
    try {
        while (!pending.empty()) {
            if (pending.back().Emptied) {
                fs::remove(pending.back().Path, ec);
                pending.pop_back();
                continue;
            }
            pending.back().Emptied = true;
            // A copy, not a reference: the push_back below may reallocate the vector.
            fs::path current = pending.back().Path;
            for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
                // Links to folders are removed as links and never entered.
                if (it->is_directory(ec) && !it->is_symlink(ec))
                    pending.push_back({it->path(), false});
                else
                    fs::remove(it->path(), ec);
            }
        }
    } catch (const std::exception&) {
    }
}

fs::path CreateRandomWorkFolder(const fs::path& parent) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Names are 7 to 10 digits long, e.g. parent/1234567.
        fs::path candidate = parent / std::to_string(RandomInRange(1000000, 2000000000));
        std::error_code ec;
        // create_directory reports false for an existing name, so two callers never share one.
        if (fs::create_directory(candidate, ec))
            return candidate;
        // Any error other than a taken name stops at once; 1000 taken names in a row end with the
        // error below.
        if (ec)
            throw TFileError("cannot create a work folder in " + parent.string() + ": " + ec.message());
    }
    throw TFileError("cannot create a work folder in " + parent.string());
}

fs::path ProgramFolder() {
    if (const char* home = std::getenv("VORAX_HOME"); home && *home)
        return home;
    std::error_code ec;
    // On Linux /proc/self/exe links to the running binary; when it cannot be read, the current
    // folder is returned.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path SafeJoin(const fs::path& folder, std::string_view relativeName) {
    std::string name(relativeName);
    // The raw text is checked first: a backslash anywhere, even inside "a\b", is refused, and so
    // is a NUL.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw TFileError("refused file name: " + name);
    fs::path relative(name);
    // Then each component: "a/../../x" is refused for its "..", while "./a" and "forms/a.xml"
    // pass.
    for (const auto& part : relative)
        if (part == ".." || part.has_root_directory())
            throw TFileError("refused file name: " + name);
    return folder / relative;
}

std::string PlainFileName(std::string_view name) {
    // Either separator counts: "dir\sub/file.txt" gives "file.txt", and "dir/" gives an empty
    // name.
    std::size_t cut = name.find_last_of("/\\");
    std::string last(cut == std::string_view::npos ? name : name.substr(cut + 1));
    if (last == "." || last == "..")
        return {};
    return last;
}

fs::path GbkPath(std::string_view gbkName) {
    return fs::path(Utf8(gbkName));
}

std::string PathToGbk(const fs::path& path) {
    return Gbk(path.string());
}

} // namespace vorax
