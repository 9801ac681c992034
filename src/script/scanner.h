#pragma once

#include "script/token.h"

#include <string_view>
#include <vector>

namespace vorax {

// Turns GBK source text into tokens. Identifiers are ASCII; double-byte characters pass through
// strings and comments whole, and a column counts one per character.
class TScanner {
public:
    explicit TScanner(std::string_view source) : FSource(source) {}
    // Throws TCompileError at the first malformed token.
    std::vector<TToken> Scan();

private:
    bool AtEnd() const { return FPos >= FSource.size(); }
    char Peek(std::size_t ahead = 0) const { return FPos + ahead < FSource.size() ? FSource[FPos + ahead] : '\0'; }
    void Advance();
    void SkipBlanksAndComments();
    TToken ScanNumber();
    TToken ScanString();
    TToken ScanWord();
    TToken ScanSymbol();
    TScriptPos Here() const { return {FLine, FColumn}; }

    std::string_view FSource;
    std::size_t FPos = 0;
    int FLine = 1;
    int FColumn = 1;
};

} // namespace vorax
