/*
 * Turns file names and folders taken from the update list into paths relative to the program
 * folder, or refuses them. Checks whether a path, with its links resolved, stays inside a folder.
 * Recognises the names the list may never replace.
 */
#include "updater/update_paths.h"

#include "base/text.h"

#include <algorithm>
#include <cctype>

namespace vorax {

namespace {

std::optional<std::filesystem::path> Relative(std::string_view gbk, bool allowEmpty) {
    // For example, " sub\..\x " becomes "sub/../x", which the loop below refuses at "..".
    std::string text = ReplaceAll(Trim(gbk), "\\", "/");
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    bool onlySeparators = text.find_first_not_of('/') == std::string::npos;
    if (onlySeparators)
        return allowEmpty ? std::optional<std::filesystem::path>(std::filesystem::path()) : std::nullopt;
    if (text.front() == '/')
        return std::nullopt;
    // Text such as "C:..." is refused as a drive path, even with a forward slash after it.
    if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':')
        return std::nullopt;
    std::filesystem::path result;
    std::size_t start = 0;
    // Using <= makes the loop also read the part after the last separator. Empty parts from "a//b"
    // or a trailing "/", and "." parts, are dropped, so "./a//b/" becomes a/b.
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            result /= Utf8(part);
        start = end + 1;
    }
    // Text made only of "." parts, such as "./.", ends up empty here; it is refused as a name and
    // means the program folder as a FilePath.
    if (result.empty() && !allowEmpty)
        return std::nullopt;
    return result;
}

} // namespace

std::optional<std::filesystem::path> UpdateFolderPath(std::string_view gbkFilePath) {
    return Relative(gbkFilePath, true);
}

std::optional<std::filesystem::path> UpdateFileName(std::string_view gbkName) {
    return Relative(gbkName, false);
}

std::string UpdateFileUrlPart(const std::filesystem::path& relativeName) {
    return UrlEncode(relativeName.generic_string(), "/");
}

bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    // weakly_canonical resolves links along the part of each path that exists, and any error
    // counts as outside.
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    auto [baseEnd, realAt] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    // The path must have at least one component beyond the folder, so the folder itself does not
    // count as inside.
    return baseEnd == base.end() && realAt != real.end();
}

bool ProtectedUpdateName(const std::filesystem::path& relativeName) {
    // The comparison ignores ASCII case after normalising, so "./Update.DLL" is protected.
    const std::string name = LowerAscii(relativeName.lexically_normal().generic_string());
    if (name == "update.dll" || name == "updater")
        return true;
    std::error_code ec;
    // If the link cannot be read, only the two fixed names are protected.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return !ec && name == LowerAscii(self.filename().string());
}

} // namespace vorax
