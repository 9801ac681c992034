#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorax {

// Form fields as name and value, in the order sent.
using TFormFields = std::vector<std::pair<std::string, std::string>>;

// Letters and digits stay, a blank becomes "+", every other byte "%XX" (upper-case hexadecimal).
std::string FormEncodeValue(std::string_view value);
// name=value pairs joined by "&"; with two or more fields every pair is followed by "&", as the
// platform has always received them. Names are sent as they are.
std::string FormBody(const TFormFields& fields);

// The value of an "xml" form field: the text after the first ">" (which drops the declaration), in UTF-8.
std::string XmlBody(std::string_view gbkText);

} // namespace vorax
