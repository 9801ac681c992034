#pragma once

#include <string>

namespace vorax {

// One recommendation PDF on the server: the project's keys and the kind ("0" preview, "1" final).
struct TPdfJob {
    std::string BaseURL;
    std::string XMGUID;
    std::string XMCheckCode;
    std::string RWGUID;
    std::string Kind;
};

// The xmcomplete.action address that tells whether the job's PDF is ready.
std::string CompleteUrl(const TPdfJob& job);

} // namespace vorax
