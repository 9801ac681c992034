#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// Model texts are GBK bytes; these convert at the edges only. Invalid input bytes become '?'.
std::string Gbk(std::string_view utf8);
std::string Utf8(std::string_view gbk);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Cuts a GBK text to at most maxBytes without splitting a double-byte character.
std::string CutGbk(std::string_view gbk, std::size_t maxBytes);

// ASCII-only case folding; the trail bytes of double-byte characters never fold.
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// Delphi semantics: removes bytes <= ' ' from the ends.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Splits at CR LF, LF or CR; a final line break does not make an empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// Joins with CR LF after every line, as a Windows string list's text does.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// Bytes 42, 45, 46, 64-90, 95, 97-122 stay; every other byte becomes %XX.
std::string PercentEncode(std::string_view bytes);
// RFC 3986: unreserved ALPHA DIGIT - . _ ~ and the bytes in keep stay; every other byte becomes %XX (upper-case hex).
std::string UrlEncode(std::string_view bytes, std::string_view keep = "");

} // namespace vorax
