#pragma once

#include <filesystem>

#include "model/template_data.h"

namespace vorax {

// Writes the project file 工程文件.xml.
class TSaveTemplateData {
public:
    // Writes folder / "工程文件.xml"; nothing when the list holds no template.
    static void WriteProjectFile(const std::filesystem::path& folder, const TTemplateAWards& awards);
};

// The project file's name in a work folder.
std::filesystem::path ProjectFilePath(const std::filesystem::path& folder);

} // namespace vorax
