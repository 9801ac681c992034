#include "files.h"

#include "guid.h"
#include "text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vorax {

std::optional<fs::path> FindIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    fs::path exact = folder / fs::path(std::string(name));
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
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw TFileError("cannot write " + file.string() + ": " + std::strerror(errno));
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0 && ok) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // A new file gets the usual permissions rather than mkstemp's private ones.
    mode_t mask = umask(0);
    umask(mask);
    ok = ok && fchmod(fd, 0666 & ~mask) == 0 && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(pattern.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(pattern.c_str());
        throw TFileError("cannot write " + file.string() + ": " + std::strerror(err));
    }
}

void CopyFileReplacing(const fs::path& from, const fs::path& to) { WriteFileAtomic(to, ReadFileBytes(from)); }

void DeleteFolderTree(const fs::path& folder) noexcept {
    std::error_code ec;
    if (folder.empty() || !fs::exists(fs::symlink_status(folder, ec)))
        return;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) {
        fs::remove(folder, ec);
        return;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        DeleteFolderTree(it->path());
    fs::remove(folder, ec);
}

fs::path CreateRandomWorkFolder(const fs::path& parent) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path candidate = parent / std::to_string(RandomInRange(1000000, 2000000000));
        std::error_code ec;
        // create_directory reports false for an existing name, so two callers never share one.
        if (fs::create_directory(candidate, ec))
            return candidate;
        if (ec)
            throw TFileError("cannot create a work folder in " + parent.string() + ": " + ec.message());
    }
    throw TFileError("cannot create a work folder in " + parent.string());
}

fs::path ProgramFolder() {
    if (const char* home = std::getenv("VORAX_HOME"); home && *home)
        return home;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path SafeJoin(const fs::path& folder, std::string_view relativeName) {
    std::string name(relativeName);
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw TFileError("refused file name: " + name);
    fs::path relative(name);
    for (const auto& part : relative)
        if (part == ".." || part.has_root_directory())
            throw TFileError("refused file name: " + name);
    return folder / relative;
}

std::string PlainFileName(std::string_view name) {
    std::size_t cut = name.find_last_of("/\\");
    std::string last(cut == std::string_view::npos ? name : name.substr(cut + 1));
    if (last == "." || last == "..")
        return {};
    return last;
}

fs::path GbkPath(std::string_view gbkName) { return fs::path(Utf8(gbkName)); }

std::string PathToGbk(const fs::path& path) { return Gbk(path.string()); }

} // namespace vorax
