#pragma once

#include <string>
#include <string_view>

namespace vorax {

// The digest the server announces for a project data text (UTF-8): its lines joined with CR LF
// after every line, converted to GBK, MD5 in upper case. Line ends of the input do not matter.
std::string DataDigest(std::string_view utf8Text);

} // namespace vorax
