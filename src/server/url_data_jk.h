#pragma once

#include "base/editor_context.h"
#include "server/endpoints.h"

#include <filesystem>
#include <string>

namespace vorax {

enum class TAttachListKind { Attachments, Pdfs };

// Fetches the project's files from the platform and stores them in the template folder
// (working folder + award code), lines ended by CR LF.
class TUrlDataJK {
public:
    explicit TUrlDataJK(int readTimeoutMs = kReadTimeoutMs) : FReadTimeout(readTimeoutMs) {}
    // Failures are shown through the context's port.
    explicit TUrlDataJK(TEditorContext context, int readTimeoutMs = kReadTimeoutMs)
        : FContext(std::move(context)), FReadTimeout(readTimeoutMs) {}

    // "1" when the data file was stored or the server holds none yet ("0"), else "-1".
    std::string UpdateXmdata(const std::string& url, const std::string& awardCode,
                             const std::filesystem::path& workFolder) const;
    // The stored AttachmentData.xml or BigTextData.xml; empty on failure.
    std::filesystem::path UpdateAttachDataXML(const std::string& url, const std::string& awardCode,
                                              const std::filesystem::path& workFolder, TAttachListKind kind) const;
    // The stored xmStaues.xml in targetFolder; empty on failure.
    std::filesystem::path GetXmStatuesXML(const std::string& url, const std::filesystem::path& targetFolder) const;

private:
    TEditorContext FContext;
    int FReadTimeout;
};

} // namespace vorax
