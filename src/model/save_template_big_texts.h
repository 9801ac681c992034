#pragma once

#include <filesystem>

#include "model/big_text.h"

namespace vorax {

// Writes the local big-text index BigTextData.xml.
class TSaveTemplateBigTexts {
public:
    // Writes templateFolder / "BigTextData.xml".
    static void WriteBigTexts(const std::filesystem::path& templateFolder, const TBigTexts& bigTexts);
};

} // namespace vorax
