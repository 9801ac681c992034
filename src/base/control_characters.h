#pragma once

#include <string>
#include <string_view>

namespace vorax {

// Text from outside as it may be shown: control characters (escape sequences among them) are
// dropped, line breaks and tabs kept. GBK and UTF-8 pass unchanged.
std::string WithoutControlCharacters(std::string_view text);

} // namespace vorax
