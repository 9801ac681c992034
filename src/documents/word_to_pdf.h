#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorax {

// Converts a Word document to PDF with LibreOffice (soffice), when it is installed.
class TWordToPdf {
public:
    // The soffice program on PATH; empty when LibreOffice is not installed.
    static std::filesystem::path Program();
    static bool Available() { return !Program().empty(); }

    // The PDF made from `document` in `outFolder`; nothing after the reason was put in `error` (GBK).
    // Runs LibreOffice with a profile of its own in `outFolder`, so a LibreOffice the user has open is not
    // disturbed; the event loop runs while it works.
    static std::optional<std::filesystem::path> Convert(const std::filesystem::path& document,
                                                        const std::filesystem::path& outFolder, std::string& error);
};

} // namespace vorax
