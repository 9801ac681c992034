#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// Extensions of an attachment type's list ("pdf,jpg", "pdf, jpg"), split at commas and blanks.
std::vector<std::string> SplitExtensions(std::string_view fileTypes);
// The open dialog's filter in the template's notation: "(*.pdf;*.jpg)|*.pdf;*.jpg"; empty without items.
std::string FileFilter(std::string_view fileTypes);
// The same filter as the user-interaction port takes it: "(*.pdf *.jpg)".
std::string PortFilter(std::string_view fileTypes);

// The extension of a file name without its dot, as spelled; empty without one.
std::string ExtensionOf(std::string_view fileName);
// True when the name's extension is one of the list (letter case ignored); an empty list allows all.
bool ExtensionAllowed(std::string_view fileName, std::string_view fileTypes);
// Empty when the bytes of the file fit its extension where the format is known (PDF, JPEG),
// otherwise the message (GBK) that names the mismatch.
std::string ContentMismatch(const std::filesystem::path& file, std::string_view fileName);

// Size in KB as the limits count it: bytes divided by 1024, truncated.
long long SizeInKB(long long bytes);

} // namespace vorax
