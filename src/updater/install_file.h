#pragma once

#include <filesystem>

namespace vorax {

// Replaces `target` with a copy of `source` in one step: the copy is made under a temporary name
// beside the target and renamed over it, so the target is always either the old or the new file.
// A replaced file keeps its permissions (made writable for its owner); a new one is executable
// when it is a program (ELF or "#!" script). Throws std::filesystem::filesystem_error.
void InstallFileAtomic(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace vorax
