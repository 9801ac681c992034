/*
 * Provides byte-level text helpers for UTF-8 and GBK/GB18030 strings: conversion through iconv,
 * UTF-8 checking, cutting and ASCII case folding that never split a multi-byte GBK character,
 * trimming, line splitting and joining, replacing, and percent-style escaping. CharWidth is the
 * shared rule for how many bytes a GBK character spans, and both FoldAscii and CutGbk step by it.
 * All the public functions are pure, taking views and returning new strings.
 */
#include "text.h"

#include <iconv.h>

#include <cerrno>

namespace vorax {

namespace {

std::string Convert(std::string_view input, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // If iconv cannot open this pair of encodings, the input comes back unchanged rather than
    // failing.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::string out;
    // Starts at twice the input plus slack, then doubles whenever fewer than 8 bytes remain or
    // iconv reports E2BIG.
    out.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t outUsed = 0;
    while (inLeft > 0) {
        if (out.size() - outUsed < 8)
            out.resize(out.size() * 2);
        char* dst = out.data() + outUsed;
        std::size_t outLeft = out.size() - outUsed;
        std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        // iconv advances dst and outLeft, so the used count is recomputed from what is left after
        // each call.
        outUsed = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // Invalid or truncated sequence: replace one byte and go on.
            out.resize(std::max(out.size(), outUsed + 1));
            out[outUsed++] = '?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    out.resize(outUsed);
    return out;
}

bool IsAsciiOnly(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

bool IsBlank(unsigned char c) {
    // Counts every control byte and NUL as blank, not only spaces.
    return c <= ' ';
}

// Width of the GBK (GB18030) character starting at i; a lead byte at the end counts as one.
std::size_t CharWidth(std::string_view gbk, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(gbk[i]);
    // A lead byte in 0x81..0xFE with no byte after it counts as width 1, so the walk never runs
    // past the end.
    if (c < 0x81 || c > 0xFE || i + 1 >= gbk.size())
        return 1;
    unsigned char next = static_cast<unsigned char>(gbk[i + 1]);
    // Four-byte sequences have a digit as second byte.
    return (next >= 0x30 && next <= 0x39 && i + 3 < gbk.size()) ? 4 : 2;
}

// Folds ASCII letters, stepping over multi-byte characters whose trail bytes look like letters.
std::string FoldAscii(std::string_view text, char from, char to) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t width = CharWidth(out, i);
        // Only single-byte characters are folded, so a trail byte that happens to be a letter is
        // kept.
        if (width == 1 && out[i] >= from && out[i] <= static_cast<char>(from + 25))
            out[i] = static_cast<char>(out[i] - from + to);
        i += width;
    }
    return out;
}

} // namespace

std::string Gbk(std::string_view utf8) {
    // ASCII bytes are the same in both encodings, so pure ASCII skips iconv.
    if (IsAsciiOnly(utf8))
        return std::string(utf8);
    return Convert(utf8, "GB18030", "UTF-8");
}

std::string Utf8(std::string_view gbk) {
    if (IsAsciiOnly(gbk))
        return std::string(gbk);
    return Convert(gbk, "UTF-8", "GB18030");
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The byte count comes from the lead byte's high bits. Lead bytes C0 and C1 and anything
        // above F4 are rejected, and the test on bytes.size() rejects a sequence cut short at the
        // end.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra == 1 && c < 0xC2) || c > 0xF4 || i + extra >= bytes.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

std::string CutGbk(std::string_view gbk, std::size_t maxBytes) {
    if (gbk.size() <= maxBytes)
        return std::string(gbk);
    std::size_t i = 0;
    while (i < maxBytes) {
        std::size_t width = CharWidth(gbk, i);
        // Stops before a character that would cross the limit. With maxBytes 3 and "a" followed by
        // two 2-byte characters, the result is 3 bytes: "a" plus the first character.
        if (i + width > maxBytes)
            break;
        i += width;
    }
    return std::string(gbk.substr(0, i));
}

std::string LowerAscii(std::string_view text) {
    return FoldAscii(text, 'A', 'a');
}

std::string UpperAscii(std::string_view text) {
    return FoldAscii(text, 'a', 'A');
}

bool SameText(std::string_view a, std::string_view b) {
    // Folding keeps the length, so a size mismatch settles it without allocating.
    return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

std::string TrimLeft(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && IsBlank(static_cast<unsigned char>(text[b])))
        ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && IsBlank(static_cast<unsigned char>(text[e - 1])))
        --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) {
    // Both ends are trimmed by the same IsBlank rule.
    return TrimLeft(TrimRight(text));
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // CR, LF and CRLF each end a line, and a final terminator adds no empty line. "a\r\nb\n" gives
    // ["a","b"], while "a\n\nb" keeps the empty middle line.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        // The last line also gets CRLF, so joining then splitting returns the same list.
        out += "\r\n";
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps, so a text shorter than the prefix simply compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern would match everywhere and never advance, so the text is returned as is.
    if (from.empty())
        return text;
    std::size_t pos = text.find(from);
    if (pos == std::string::npos)
        return text;
    // One pass into a new string: replacing in place is quadratic on large files.
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (; pos != std::string::npos; pos = text.find(from, start)) {
        out.append(text, start, pos - start);
        out.append(to);
        // The search resumes after the match, so replacements are never rescanned and matches do
        // not overlap. "aaa" with "aa" to "b" gives "ba".
        start = pos + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

namespace {

template <typename TKeep> std::string EscapeBytes(std::string_view bytes, TKeep keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            // Each escaped byte becomes three characters, '%' followed by two uppercase hex
            // digits.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string PercentEncode(std::string_view bytes) {
    return EscapeBytes(bytes, [](unsigned char c) {
        return c == 42 || c == 45 || c == 46 || (c >= 64 && c <= 90) || c == 95 || (c >= 97 && c <= 122);
    });
}

std::string UrlEncode(std::string_view bytes, std::string_view keep) {
    return EscapeBytes(bytes, [keep](unsigned char c) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        // Characters in `keep` are passed through in addition to letters, digits and "-._~".
        return unreserved || keep.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

} // namespace vorax
