/*
 * Turns the raw bytes of a file into GBK text for the pull reader, and decodes character
 * references for it. PrepareXmlText strips a UTF-8 byte-order mark and checks the size and element
 * limits before any conversion. It then refuses a blank document and returns either the input
 * bytes themselves or the `converted` buffer filled by Gbk, so the caller must keep both alive.
 * CharacterReferenceCode turns the digits of "&#...;" into a code point, and GbkOfCharacter turns
 * that code point into GBK bytes by way of UTF-8.
 */
#include "model/xml_text.h"

#include <charconv>

#include "base/content_limits.h"
#include "base/text.h"
#include "model/xml_io.h"

namespace vorax {

namespace {

// The encoding label of the declaration, or empty.
std::string DeclaredEncoding(std::string_view bytes) {
    if (!StartsWith(bytes, "<?xml"))
        return {};
    // Only the declaration up to "?>" is searched, so an "encoding" word later in the document is
    // not taken for the label; without "?>" find gives npos and substr keeps everything.
    std::string_view head = bytes.substr(0, bytes.find("?>"));
    std::size_t at = head.find("encoding");
    if (at == std::string_view::npos)
        return {};
    // Either quote may open the label, and the close must match it: encoding='GBK' gives "GBK".
    std::size_t open = head.find_first_of("\"'", at);
    if (open == std::string_view::npos)
        return {};
    std::size_t close = head.find(head[open], open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(head.substr(open + 1, close - open - 1));
}

// Encodes one code point as one to four UTF-8 bytes; 0x4E2D gives E4 B8 AD.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Start tags (not end tags, declarations, comments or processing instructions).
std::size_t CountElements(std::string_view bytes) {
    std::size_t count = 0;
    // Counts each '<' followed by a byte other than '/', '?' or '!'; a '<' as the very last byte
    // is not counted.
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1))
        if (at + 1 < bytes.size() && bytes[at + 1] != '/' && bytes[at + 1] != '?' && bytes[at + 1] != '!')
            ++count;
    return count;
}

} // namespace

std::optional<char32_t> CharacterReferenceCode(std::string_view reference) {
    // A leading 'x' or 'X' selects hexadecimal, so "x41" and "65" both give 65.
    const bool hex = !reference.empty() && (reference[0] == 'x' || reference[0] == 'X');
    const std::string_view digits = reference.substr(hex ? 1 : 0);
    std::uint32_t code = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Rejects empty digits, trailing non-digits, a sign, 32-bit overflow (reported through ec),
    // values above 0x10FFFF and the surrogates D800 to DFFF.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF ||
        (code >= 0xD800 && code < 0xE000))
        return std::nullopt;
    return static_cast<char32_t>(code);
}

std::string GbkOfCharacter(char32_t code) {
    std::string utf8;
    AppendUtf8(utf8, code);
    return Gbk(utf8);
}

std::string_view PrepareXmlText(std::string_view bytes, std::string& converted, std::string_view fileName) {
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Both limits are checked on the raw bytes before any conversion. Size is compared in whole
    // megabytes, so 5 MB plus one byte counts as 5.
    RefuseBeyondLimit(bytes.size() >> 20, kMaxXmlFileBytes >> 20, "MB", fileName);
    RefuseBeyondLimit(CountElements(bytes), kMaxXmlElements, "elements", fileName);
    // The first 64 bytes are tried first, so a document with content near its start is not trimmed
    // in full.
    if (Trim(bytes.substr(0, 64)).empty() && Trim(bytes).empty())
        throw TReadError(std::string(fileName), "empty document");
    // The label is compared case-insensitively. A GB-family label returns the bytes as they are;
    // any other label, or none, converts them.
    std::string encoding = UpperAscii(DeclaredEncoding(bytes));
    if (encoding == "GB2312" || encoding == "GBK" || encoding == "GB18030" || encoding == "CP936")
        return bytes;
    converted = Gbk(bytes);
    return converted;
}

} // namespace vorax
