#pragma once

#include <string>
#include <string_view>

namespace vorax {

// The request target with every xmpass value replaced by "***", fit for the log.
std::string MaskSecrets(std::string_view target);

// One log line per request on standard output.
void LogRequest(const std::string& remote, const std::string& method, std::string_view target, int status);

} // namespace vorax
