#pragma once

#include <optional>
#include <string>

namespace vorax {

class THttpClient;

// After a failed request: the cause (GBK, naming the address) when the address is not http(s) or the
// server answered with an HTTP error, so that the user is not sent to check the network; nothing when
// the server could not be reached.
std::optional<std::string> AddressFault(const THttpClient& http, const std::string& address);

} // namespace vorax
