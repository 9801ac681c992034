#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/template_data.h"

namespace vorax {

// Writes main.xml and Data.xml.
class TSaveTemplateDefaultData {
public:
    static void WriteMain(const std::filesystem::path& file, const TTemplateData& data);
    // Rows of every entry with a record set except T_ATTACHMENT; XM_YEAR of T_XM_BASEINFO is `year`.
    static void WriteData(const std::filesystem::path& file, std::string_view year, const TTemplateDataSets& entries);
    // The text WriteData saves.
    static std::string DataText(std::string_view year, const TTemplateDataSets& entries);
};

} // namespace vorax
