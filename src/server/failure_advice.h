#pragma once

#include <string>

namespace vorax {

class THttpClient;

// A line for the user after a failed request's message: what went wrong and what to do (GBK, starting
// with a line break); empty when the failure gives the user nothing to act on.
std::string FailureAdvice(const THttpClient& client);

} // namespace vorax
