/*
 * Builds the bodies of URL-encoded form posts: every value is percent-encoded byte by byte, and
 * the xml field drops its declaration and goes out as UTF-8.
 */
#include "server/form_encoding.h"

#include "base/text.h"

namespace vorax {

std::string FormEncodeValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            // Each byte is split into its high and low nibble, so '&' (0x26) becomes %26 and a
            // byte 0xC4 becomes %C4.
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string FormBody(const TFormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        body += name;
        body += '=';
        body += FormEncodeValue(value);
        if (fields.size() > 1)
            body += '&';
    }
    return body;
}

std::string XmlBody(std::string_view gbkText) {
    const auto end = gbkText.find('>');
    return Utf8(end == std::string_view::npos ? gbkText : gbkText.substr(end + 1));
}

} // namespace vorax
