/*
 * Turns source text into a token vector that always ends with an end token at the position after
 * the last character. Positions come from `Advance`, which keeps line and column counts: LF, CR LF
 * and a lone CR each end a line, and a two-byte GBK character counts as one column. Blanks and the
 * three comment forms are skipped before each token. The first character then picks a scanner for
 * words, numbers, strings or symbols. Keywords are matched without regard to case, and every
 * lexical error throws `TCompileError` at the offending position.
 */
#include "script/scanner.h"

#include <array>
#include <cctype>
#include <utility>

namespace vorax {

namespace {

// The table is searched linearly against the word in lower case.
constexpr std::array<std::pair<std::string_view, TTok>, 40> kKeywords{{
    {"and", TTok::KwAnd},         {"array", TTok::KwArray}, {"as", TTok::KwAs},
    {"begin", TTok::KwBegin},     {"case", TTok::KwCase},   {"const", TTok::KwConst},
    {"div", TTok::KwDiv},         {"do", TTok::KwDo},       {"downto", TTok::KwDownto},
    {"else", TTok::KwElse},       {"end", TTok::KwEnd},     {"except", TTok::KwExcept},
    {"finally", TTok::KwFinally}, {"for", TTok::KwFor},     {"function", TTok::KwFunction},
    {"if", TTok::KwIf},           {"in", TTok::KwIn},       {"is", TTok::KwIs},
    {"mod", TTok::KwMod},         {"nil", TTok::KwNil},     {"not", TTok::KwNot},
    {"of", TTok::KwOf},           {"or", TTok::KwOr},       {"procedure", TTok::KwProcedure},
    {"program", TTok::KwProgram}, {"raise", TTok::KwRaise}, {"repeat", TTok::KwRepeat},
    {"set", TTok::KwSet},         {"shl", TTok::KwShl},     {"shr", TTok::KwShr},
    {"then", TTok::KwThen},       {"to", TTok::KwTo},       {"try", TTok::KwTry},
    {"type", TTok::KwType},       {"until", TTok::KwUntil}, {"uses", TTok::KwUses},
    {"var", TTok::KwVar},         {"while", TTok::KwWhile}, {"with", TTok::KwWith},
    {"xor", TTok::KwXor},
}};

// The casts keep bytes above 0x7F from reaching `<cctype>` as negative values, which it does not
// accept.
bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Must not be called at the end of the source.
void TScanner::Advance() {
    unsigned char c = static_cast<unsigned char>(FSource[FPos]);
    // In a CR LF pair the CR falls through and the LF ends the line, so the pair counts one line.
    if (c == '\n' || (c == '\r' && Peek(1) != '\n')) {
        ++FLine;
        FColumn = 1;
        ++FPos;
        return;
    }
    // A GBK lead byte takes its trail byte along: one character, one column.
    if (c >= 0x81 && c <= 0xFE && FPos + 1 < FSource.size() && static_cast<unsigned char>(FSource[FPos + 1]) >= 0x40)
        ++FPos;
    ++FPos;
    // The CR of a CR LF pair adds no column.
    if (c != '\r')
        ++FColumn;
}

void TScanner::SkipBlanksAndComments() {
    while (!AtEnd()) {
        char c = Peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0') {
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            // The line break is not consumed here; the next pass of the loop skips it as a blank.
            while (!AtEnd() && Peek() != '\n' && Peek() != '\r')
                Advance();
        } else if (c == '{') {
            TScriptPos start = Here();
            // Brace comments do not nest: the first closing brace ends the comment.
            while (!AtEnd() && Peek() != '}')
                Advance();
            if (AtEnd())
                throw TCompileError("Unterminated comment", start);
            Advance();
        } else if (c == '(' && Peek(1) == '*') {
            TScriptPos start = Here();
            Advance();
            Advance();
            while (!AtEnd() && !(Peek() == '*' && Peek(1) == ')'))
                Advance();
            if (AtEnd())
                throw TCompileError("Unterminated comment", start);
            Advance();
            Advance();
        } else {
            return;
        }
    }
}

std::vector<TToken> TScanner::Scan() {
    std::vector<TToken> tokens;
    // A rough guess of one token per four bytes of source.
    tokens.reserve(FSource.size() / 4 + 4);
    for (;;) {
        SkipBlanksAndComments();
        if (AtEnd()) {
            TToken eof;
            eof.Pos = Here();
            tokens.push_back(eof);
            return tokens;
        }
        char c = Peek();
        if (IsIdentStart(c))
            tokens.push_back(ScanWord());
        else if (IsDigit(c) || (c == '$' && IsHex(Peek(1))))
            tokens.push_back(ScanNumber());
        else if (c == '\'' || c == '#')
            tokens.push_back(ScanString());
        else
            tokens.push_back(ScanSymbol());
    }
}

TToken TScanner::ScanWord() {
    TToken t;
    t.Pos = Here();
    std::size_t start = FPos;
    while (!AtEnd() && IsIdentChar(Peek()))
        Advance();
    t.Text.assign(FSource.substr(start, FPos - start));
    t.Kind = TTok::Identifier;
    // No keyword is longer than nine letters (`procedure`), so longer words skip the search.
    if (t.Text.size() <= 9) {
        std::string lower = t.Text;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const auto& [word, kind] : kKeywords)
            if (word == lower)
                t.Kind = kind;
    }
    return t;
}

TToken TScanner::ScanNumber() {
    TToken t;
    t.Pos = Here();
    std::size_t start = FPos;
    if (Peek() == '$') {
        Advance();
        std::uint64_t value = 0;
        while (!AtEnd() && IsHex(Peek())) {
            // If any of the top four bits are set, one more hex digit would not fit in 64 bits.
            if (value >> 60)
                throw TCompileError("Integer constant too large", t.Pos);
            char h = Peek();
            value = value * 16 + static_cast<std::uint64_t>(IsDigit(h) ? h - '0' : std::tolower(h) - 'a' + 10);
            Advance();
        }
        t.Kind = TTok::Integer;
        t.IntValue = static_cast<std::int64_t>(value);
        t.Text.assign(FSource.substr(start, FPos - start));
        return t;
    }
    while (!AtEnd() && IsDigit(Peek()))
        Advance();
    bool isFloat = false;
    // A dot needs a digit after it to start a fraction, so `1..5` scans as 1, `..` and 5.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        isFloat = true;
        Advance();
        while (!AtEnd() && IsDigit(Peek()))
            Advance();
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        isFloat = true;
        // The first two steps take the `e` and either the sign or the first exponent digit.
        Advance();
        Advance();
        while (!AtEnd() && IsDigit(Peek()))
            Advance();
    }
    t.Text.assign(FSource.substr(start, FPos - start));
    if (isFloat) {
        t.Kind = TTok::Float;
        t.FloatValue = std::strtod(t.Text.c_str(), nullptr);
        return t;
    }
    t.Kind = TTok::Integer;
    std::uint64_t value = 0;
    for (char d : t.Text) {
        // The check ensures `value * 10 + digit` stays within Int64. With a last digit of 7,
        // 9223372036854775807 still fits. With a last digit of 8, 9223372036854775808 exceeds
        // (INT64_MAX - 8) / 10 and is read as a float.
        if (value > (static_cast<std::uint64_t>(INT64_MAX) - static_cast<std::uint64_t>(d - '0')) / 10) {
            // Too large for Int64: Delphi reads it as a real constant.
            t.Kind = TTok::Float;
            t.FloatValue = std::strtod(t.Text.c_str(), nullptr);
            return t;
        }
        value = value * 10 + static_cast<std::uint64_t>(d - '0');
    }
    t.IntValue = static_cast<std::int64_t>(value);
    return t;
}

TToken TScanner::ScanString() {
    TToken t;
    t.Kind = TTok::String;
    t.Pos = Here();
    // Adjacent quoted pieces and `#` codes join into one token, so `'a'#13'b'` gives three bytes.
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
        if (Peek() == '#') {
            TScriptPos at = Here();
            Advance();
            std::uint64_t code = 0;
            bool any = false;
            if (Peek() == '$') {
                Advance();
                // Digits stop being read once the code passes 0xFFFF, which caps the value before
                // the range check.
                while (!AtEnd() && IsHex(Peek()) && code < 0x10000) {
                    char h = Peek();
                    code = code * 16 + static_cast<std::uint64_t>(IsDigit(h) ? h - '0' : std::tolower(h) - 'a' + 10);
                    any = true;
                    Advance();
                }
            } else {
                while (!AtEnd() && IsDigit(Peek()) && code < 0x10000) {
                    code = code * 10 + static_cast<std::uint64_t>(Peek() - '0');
                    any = true;
                    Advance();
                }
            }
            if (!any)
                throw TCompileError("Character code expected", at);
            // Codes are stored as single bytes, so only 0 to 255 is accepted.
            if (code > 255)
                throw TCompileError("Character code out of range", at);
            t.Text += static_cast<char>(code);
            continue;
        }
        Advance();
        for (;;) {
            // A quoted piece may not span a line break.
            if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                throw TCompileError("Unterminated string", t.Pos);
            if (Peek() == '\'') {
                // A doubled quote inside a string stands for one quote character.
                if (Peek(1) == '\'') {
                    t.Text += '\'';
                    Advance();
                    Advance();
                    continue;
                }
                Advance();
                break;
            }
            std::size_t before = FPos;
            Advance();
            // Copying from `before` to the new position keeps both bytes of a two-byte character.
            t.Text.append(FSource.substr(before, FPos - before));
        }
    }
    return t;
}

TToken TScanner::ScanSymbol() {
    TToken t;
    t.Pos = Here();
    char c = Peek(), n = Peek(1);
    // Advances past `length` characters and returns the finished token.
    auto take = [&](TTok kind, int length) {
        t.Kind = kind;
        for (int i = 0; i < length; ++i)
            Advance();
        return t;
    };
    switch (c) {
    case '+':
        return take(TTok::Plus, 1);
    case '-':
        return take(TTok::Minus, 1);
    case '*':
        return take(TTok::Star, 1);
    case '/':
        return take(TTok::Slash, 1);
    case '=':
        return take(TTok::Equal, 1);
    case '<':
        // Two-character operators are tried before their one-character prefixes.
        return n == '>' ? take(TTok::NotEqual, 2) : n == '=' ? take(TTok::LessEqual, 2) : take(TTok::Less, 1);
    case '>':
        return n == '=' ? take(TTok::GreaterEqual, 2) : take(TTok::Greater, 1);
    case ':':
        return n == '=' ? take(TTok::Assign, 2) : take(TTok::Colon, 1);
    case ';':
        return take(TTok::Semicolon, 1);
    case ',':
        return take(TTok::Comma, 1);
    case '.':
        return n == '.' ? take(TTok::DotDot, 2) : take(TTok::Dot, 1);
    case '(':
        return take(TTok::LParen, 1);
    case ')':
        return take(TTok::RParen, 1);
    case '[':
        return take(TTok::LBracket, 1);
    case ']':
        return take(TTok::RBracket, 1);
    case '@':
        return take(TTok::At, 1);
    case '^':
        return take(TTok::Caret, 1);
    default:
        break;
    }
    unsigned char u = static_cast<unsigned char>(c);
    // Printable ASCII is shown in quotes, and any other byte by its decimal code after `#`.
    std::string shown = u >= 0x20 && u < 0x7F ? std::string("'") + c + "'" : "#" + std::to_string(u);
    throw TCompileError("Illegal character " + shown + " in input", t.Pos);
}

} // namespace vorax
