#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorax {

// Names and folders of the update list are outside input: each is turned into a path relative to
// the program folder, accepting "/" and "\" alike, or refused (nullopt) when it is absolute,
// carries a drive, or climbs with "..".

// A FilePath value; empty (or separators only) is the program folder itself.
std::optional<std::filesystem::path> UpdateFolderPath(std::string_view gbkFilePath);
// A section name; never empty.
std::optional<std::filesystem::path> UpdateFileName(std::string_view gbkName);
// The name as it is appended to the server address: UTF-8, "/" between folders, other bytes
// outside the unreserved set percent-encoded.
std::string UpdateFileUrlPart(const std::filesystem::path& relativeName);

// True when `path`, with every symbolic link on it followed, lies inside `folder`: an install,
// a download or a started program never leaves the program folder through a link.
bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& path);
// The options file "update.dll" and the updater's own program are never replaced from the list.
bool ProtectedUpdateName(const std::filesystem::path& relativeName);

} // namespace vorax
