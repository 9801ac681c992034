#pragma once

#include <string>
#include <string_view>

namespace vorax {

// Text made safe inside an XML or HTML element or a quoted attribute.
std::string EscapeMarkup(std::string_view text);

} // namespace vorax
