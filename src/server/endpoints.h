#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorax {

// The platform's endpoints, relative to the base address, in the order of the endpoint table.
enum class TEndpoint {
    TemplateVersion,
    ProjectData,
    PdfList,
    AttachList,
    ProjectState,
    UploadPdf,
    UploadAttach,
    DeleteAttach,
    CommitText,
    Preview,
    AttachFileInfo,
    SaveData,
    SaveAttachList,
    Commit,
    Complete,
    CreatePdf,
    DownFile,
    DownloadFile,
    DataMd5,
};

inline constexpr int kEndpointCount = 19;
// Time-out of the request layer; it also bounds the connection attempt.
inline constexpr int kReadTimeoutMs = 20000;

using TQuery = std::vector<std::pair<std::string, std::string>>;

std::string_view EndpointPath(TEndpoint endpoint);
// Base address + path + "?" + key=value pairs joined with "&", in the given order. Values are
// inserted as the caller prepared them: nothing is encoded here.
std::string ComposeUrl(std::string_view baseUrl, TEndpoint endpoint, const TQuery& query = {});

} // namespace vorax
