#pragma once

#include "updater/update_file.h"

#include <filesystem>
#include <memory>

namespace vorax {

// Reads an update list (INI text, one section per file).
class TUpdateFilePares {
public:
    // nullptr when the file does not exist. Sections whose name or FilePath would leave the
    // program folder are left out and named in the list's Refused(); a repeated section name
    // keeps its first section only.
    static std::unique_ptr<TUpdateFileList> Parse(const std::filesystem::path& file);
};

} // namespace vorax
