#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorax {

// The bytes of a template or project file as GBK text for a parser: without a byte-order mark,
// within the limits, not empty, converted into `converted` unless the declaration names a GB
// encoding. Throws TReadError.
std::string_view PrepareXmlText(std::string_view bytes, std::string& converted, std::string_view fileName);

// The character of a reference given its text between "&#" and ";" ("65", "x41"); nullopt when it
// names none.
std::optional<char32_t> CharacterReferenceCode(std::string_view reference);
std::string GbkOfCharacter(char32_t code);

} // namespace vorax
