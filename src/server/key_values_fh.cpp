/*
 * Splits an answer into items at ';' or at runs of bytes up to 0x20, after turning spaces into
 * '/', and keeps quoted items whole. Lookups by name go through ValueOfName on the stored items,
 * and Item reads them by position.
 */
#include "server/key_values_fh.h"

#include "base/text.h"

namespace vorax {

namespace {

constexpr char kDelimiter = ';';
constexpr char kQuote = '"';

bool IsBlank(char c) {
    // Every byte up to 0x20 counts, but Load has already turned spaces into '/', so only control
    // characters match here.
    return static_cast<unsigned char>(c) <= ' ';
}

// Reads a quoted item starting at the quote; a doubled quote inside stands for one quote.
std::string ReadQuoted(std::string_view text, std::size_t& i) {
    std::string item;
    // Skips the opening quote. A missing closing quote takes the rest of the text, and the quoted
    // text "a""b" reads as a"b.
    ++i;
    while (i < text.size()) {
        if (text[i] == kQuote) {
            if (i + 1 < text.size() && text[i + 1] == kQuote) {
                item += kQuote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        item += text[i++];
    }
    return item;
}

} // namespace

void TKeyValuesFH::Load(std::string_view text) {
    FItems.clear();
    const std::string s = ReplaceAll(Trim(text), " ", "/");
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    while (i < s.size()) {
        if (s[i] == kQuote) {
            FItems.push_back(ReadQuoted(s, i));
        } else {
            const std::size_t start = i;
            while (i < s.size() && !IsBlank(s[i]) && s[i] != kDelimiter)
                ++i;
            FItems.push_back(s.substr(start, i - start));
        }
        // A run of blanks after an item also ends it without any ';', so "a\tb" yields two items.
        while (i < s.size() && IsBlank(s[i]))
            ++i;
        if (i < s.size() && s[i] == kDelimiter) {
            // A delimiter at the very end still closes an empty last item.
            if (i + 1 == s.size())
                FItems.emplace_back();
            ++i;
            while (i < s.size() && IsBlank(s[i]))
                ++i;
        }
    }
}

std::string TKeyValuesFH::Item(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return FItems[static_cast<std::size_t>(index)];
}

} // namespace vorax
