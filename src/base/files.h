#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorax {

namespace fs = std::filesystem;

// Thrown when a file cannot be read or written, or a name from outside would leave its folder.
class TFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds an existing entry of the folder whose name equals `name` ignoring ASCII case (exact match first).
std::optional<fs::path> FindIgnoringCase(const fs::path& folder, std::string_view name);
// The path to write `name` to: its other-case twins in the folder are removed first, so one form exists.
fs::path PrepareCaseTwin(const fs::path& folder, std::string_view name);

std::string ReadFileBytes(const fs::path& file);
// Writes to a temporary name in the same folder, flushes, syncs and renames over the target.
void WriteFileAtomic(const fs::path& file, std::string_view bytes);
void CopyFileReplacing(const fs::path& from, const fs::path& to);
// Deletes what can be deleted and leaves the rest; never throws.
void DeleteFolderTree(const fs::path& folder) noexcept;

// A fresh folder under `parent` (the temporary folder by default), named by a random number
// N with 1000000 <= N < 2000000000, drawn again while the name exists.
fs::path CreateRandomWorkFolder(const fs::path& parent = fs::temp_directory_path());

// VORAX_HOME when set, else the folder of the running executable.
fs::path ProgramFolder();

// Joins a name taken from outside input to a folder; absolute names, "..", empty names and
// backslash separators that would leave the folder throw TFileError. Slashes name subfolders.
fs::path SafeJoin(const fs::path& folder, std::string_view relativeName);
// The last component of a name that may hold "/" or "\" separators; empty for "." and "..".
std::string PlainFileName(std::string_view name);

// A model text that names a file (GBK) as a path on disk (UTF-8), and back.
fs::path GbkPath(std::string_view gbkName);
std::string PathToGbk(const fs::path& path);

} // namespace vorax
