/*
 * Filters text byte by byte: keeps every byte from 0x20 up except DEL (0x7F), plus LF, CR and tab,
 * and drops the rest.
 */
#include "base/control_characters.h"

namespace vorax {

std::string WithoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\n' || c == '\r' || c == '\t')
            out += c;
    }
    return out;
}

} // namespace vorax
