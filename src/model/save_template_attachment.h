#pragma once

#include <filesystem>

#include "model/template_data.h"

namespace vorax {

// Writes the local attachment index AttachmentData.xml.
class TSaveTemplateAttachMent {
public:
    // Writes ProjectFolder + Info.AwardName + "/AttachmentData.xml".
    static void WriteAttachmentData(const TTemplateData& data);
    static void WriteAttachmentData(const std::filesystem::path& file, const TAttachFileLists& lists);
};

} // namespace vorax
