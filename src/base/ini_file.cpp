/*
 * Reads and writes an INI file line by line, leaving every line it does not change as it was. Each
 * call loads the whole file again through LoadLines or ReadFileBytes, so nothing is cached and
 * each read sees the file as it is on disk. The helpers in the unnamed namespace sort single lines
 * into headers, comments and key lines. FindSection turns a section name into the index range of
 * that section's body, and Lookup, ReadSection and the writers all build on it. Writes rebuild the
 * whole text from the line vector and hand it to WriteFileAtomic.
 */
#include "ini_file.h"

#include "files.h"
#include "text.h"

#include <charconv>
#include <optional>

namespace vorax {

namespace {

// A header is a trimmed line that starts with '[' and ends with ']', and the name between them is
// trimmed too, so "  [ Main ]  " gives "Main" and "[]" gives an empty name.
std::optional<std::string> SectionName(const std::string& line) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return std::nullopt;
    return Trim(std::string_view(t).substr(1, t.size() - 2));
}

bool IsComment(const std::string& line) {
    std::string t = TrimLeft(line);
    return t.empty() || t[0] == ';' || t[0] == '#';
}

// The key of a "key=value" line, or nothing.
std::optional<std::string> KeyOf(const std::string& line) {
    if (IsComment(line) || SectionName(line))
        return std::nullopt;
    // The first '=' splits the line, so "path=a=b" has key "path" and value "a=b". A line with no
    // '=' is neither key nor comment, and every reader skips it.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return Trim(std::string_view(line).substr(0, eq));
}

std::string ValueOf(const std::string& line) {
    return Trim(std::string_view(line).substr(line.find('=') + 1));
}

// Index range [begin, end) of the section's body lines, for the first section of that name.
std::optional<std::pair<std::size_t, std::size_t>> FindSection(const std::vector<std::string>& lines,
                                                               std::string_view section) {
    // The first header whose name matches by SameText wins, so later sections of the same name are
    // invisible to reads and to WriteString.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !SameText(*name, section))
            continue;
        // The body runs to the next header or to the end of the file and includes comment and
        // blank lines; for example, lines "[a]","x=1","","[b]" give [1, 3) for "a".
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<std::string> Lookup(const std::vector<std::string>& lines, std::string_view section,
                                  std::string_view key) {
    auto range = FindSection(lines, section);
    if (!range)
        return std::nullopt;
    for (std::size_t i = range->first; i < range->second; ++i)
        if (auto k = KeyOf(lines[i]); k && SameText(*k, key))
            return ValueOf(lines[i]);
    return std::nullopt;
}

} // namespace

TIniFile::TIniFile(std::filesystem::path file) : FFile(std::move(file)) {}

// A missing file, or one whose existence cannot be checked, reads as no lines, so every reader
// then returns its default or an empty list.
std::vector<std::string> TIniFile::LoadLines() const {
    std::error_code ec;
    if (!std::filesystem::exists(FFile, ec))
        return {};
    return SplitLines(ReadFileBytes(FFile));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    auto value = Lookup(LoadLines(), section, key);
    return value ? *value : std::string(defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    std::string text = ReadString(section, key, "");
    int base = 10;
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // After an optional sign, "$" or "0x"/"0X" selects hexadecimal: "-$1F" gives -31 and "0x10"
    // gives 16.
    if (StartsWith(digits, "$") || StartsWith(digits, "0x") || StartsWith(digits, "0X")) {
        base = 16;
        digits.remove_prefix(digits[0] == '$' ? 1 : 2);
    }
    long long value = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || err != std::errc() || end != digits.data() + digits.size())
        return defaultValue;
    value = negative ? -value : value;
    // The sign is applied before the 32-bit range check, so "-2147483648" is accepted while
    // "2147483648" returns defaultValue. Trailing text such as "12abc" also gives defaultValue.
    if (value < INT32_MIN || value > INT32_MAX)
        return defaultValue;
    return static_cast<int>(value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Any nonzero integer reads as true; text that is not a number, such as "true", yields the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return FindSection(LoadLines(), section).has_value();
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Lookup(LoadLines(), section, key).has_value();
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const auto& line : LoadLines())
        if (auto name = SectionName(line))
            names.push_back(*name);
    return names;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    auto lines = LoadLines();
    if (auto range = FindSection(lines, section))
        for (std::size_t i = range->first; i < range->second; ++i)
            if (auto k = KeyOf(lines[i]))
                keys.push_back(*k);
    return keys;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string original;
    std::error_code ec;
    if (std::filesystem::exists(FFile, ec))
        original = ReadFileBytes(FFile);
    // Keep the file's own line ends; a new file gets CR LF like the profile functions write.
    bool lfOnly = !original.empty() && original.find("\r\n") == std::string::npos;
    std::vector<std::string> lines = SplitLines(original);
    std::string entry = std::string(key) + "=" + std::string(value);

    if (auto range = FindSection(lines, section)) {
        bool replaced = false;
        // lastEntry tracks the line after the last non-blank body line, so a new key goes before
        // trailing blank lines. With "[a]","x=1","","[b]", lastEntry becomes 2 and the entry lands
        // between "x=1" and the blank line.
        std::size_t lastEntry = range->first;
        // The loop stops at the first matching key, so a later duplicate keeps its old value.
        for (std::size_t i = range->first; i < range->second && !replaced; ++i) {
            if (!Trim(lines[i]).empty())
                lastEntry = i + 1;
            if (auto k = KeyOf(lines[i]); k && SameText(*k, key)) {
                lines[i] = *k + "=" + std::string(value);
                replaced = true;
            }
        }
        if (!replaced)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry), entry);
    } else {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    std::string text;
    for (const auto& line : lines)
        text += line + (lfOnly ? "\n" : "\r\n");
    WriteFileAtomic(FFile, text);
}

void TIniFile::EraseSection(std::string_view section) {
    std::string original;
    std::error_code ec;
    if (!std::filesystem::exists(FFile, ec))
        return;
    original = ReadFileBytes(FFile);
    bool lfOnly = original.find("\r\n") == std::string::npos;
    std::vector<std::string> lines = SplitLines(original);
    bool erased = false;
    // FindSection finds only the first match, so the loop repeats until no section of that name
    // remains. Each pass removes the lines from the header at first - 1 to the end of its body.
    while (auto range = FindSection(lines, section)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->first - 1),
                    lines.begin() + static_cast<std::ptrdiff_t>(range->second));
        erased = true;
    }
    if (!erased)
        return;
    std::string text;
    for (const auto& line : lines)
        text += line + (lfOnly ? "\n" : "\r\n");
    WriteFileAtomic(FFile, text);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

} // namespace vorax
