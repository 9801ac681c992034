#pragma once

#include "base/editor_context.h"

#include <filesystem>
#include <string>

namespace vorax {

struct TTemplateInfo;

enum class TDownloadKind { Template, Attachment, Pdf, Recommendation, RecommendationPdf };
// Which code table reads the answer of a whole-file upload.
enum class TUploadKind { Attachment, Pdf };

// Moves files between the control and the platform: downloads, whole-file uploads, the resumable
// block upload and the template check. One instance per transfer.
class TUpAndLoad {
public:
    // Messages, questions and progress windows go to the context's port; log times come from its clock.
    explicit TUpAndLoad(TEditorContext context = {}) : FContext(std::move(context)) {}

    static constexpr long long kBlockSize = 20480;
    static constexpr int kMaxRetries = 10;

    // The version announced by the last template check.
    std::string TemplateVersion;
    // "Y" hides the message of code "-5" in whole-file uploads.
    std::string QuietFlag;
    // The server's base address, for the proxy test.
    std::string BaseURL;
    // Local mode: the block upload applies the proxy and offers the proxy prompt after a failed block.
    bool LocalMode = false;
    // Each block's request ends after this long, even when the server trickles its answer.
    int BlockDeadlineMs = 60000;

    // Content-Length of a HEAD answer, -1 when it has none, 0 after a failure (shown).
    long long GetRemoteFileSize(const std::string& url) const;
    // "1" when the whole body is stored at target, "0" otherwise.
    std::string DownloadFile(const std::string& url, const std::filesystem::path& target, TDownloadKind kind) const;
    // The server's code, "0" after a failed request; refusals shown by the kind's table.
    std::string UploadFile(const std::string& url, const std::filesystem::path& file, TUploadKind kind) const;

    // "Y" or "N"; the info's BreakPointNum holds the point to resume from afterwards.
    std::string StartBlockUpload(const std::string& url, const std::filesystem::path& file,
                                 const std::string& checkCode, const std::string& projectNumber, TTemplateInfo& info);
    std::string UploadBlocks(const std::string& url, const std::filesystem::path& file, const std::string& checkCode,
                             const std::string& projectNumber, TTemplateInfo& info);

    // "-1", empty (the local template is current, or a retry through a new proxy failed) or the
    // native path of the installed package, copied to localPackagePath.
    std::string CheckTemplateUpdate(const std::string& url, const std::string& localVersion,
                                    const std::filesystem::path& localPackagePath);
    // The server's digest of the project data in lower case, or "-1".
    std::string GetDataXmlMD5(const std::string& url) const;

private:
    TEditorContext FContext;
};

// MD5 of the whole file as 32 upper-case hexadecimal digits; empty when it cannot be read.
std::string FileMD5(const std::filesystem::path& file);
// True when a process holds the file open for writing. Where the kernel answers by lease, a writer of
// any user counts, this process included; otherwise the processes we can see, this one left out.
bool IsFileInUse(const std::filesystem::path& file);

} // namespace vorax
