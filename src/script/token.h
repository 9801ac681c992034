#pragma once

#include "script/script_error.h"

#include <cstdint>
#include <string>

namespace vorax {

enum class TTok : std::uint8_t {
    Eof,
    Identifier,
    Integer,
    Float,
    String,
    // symbols
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Assign,
    Colon,
    Semicolon,
    Comma,
    Dot,
    DotDot,
    LParen,
    RParen,
    LBracket,
    RBracket,
    At,
    Caret,
    // keywords
    KwAnd,
    KwArray,
    KwAs,
    KwBegin,
    KwCase,
    KwConst,
    KwDiv,
    KwDo,
    KwDownto,
    KwElse,
    KwEnd,
    KwExcept,
    KwFinally,
    KwFor,
    KwFunction,
    KwIf,
    KwIn,
    KwIs,
    KwMod,
    KwNil,
    KwNot,
    KwOf,
    KwOr,
    KwProcedure,
    KwProgram,
    KwRaise,
    KwRepeat,
    KwSet,
    KwShl,
    KwShr,
    KwThen,
    KwTo,
    KwTry,
    KwType,
    KwUntil,
    KwUses,
    KwVar,
    KwWhile,
    KwWith,
    KwXor,
};

struct TToken {
    TTok Kind = TTok::Eof;
    TScriptPos Pos;
    // Identifier: the spelling; String: the bytes; numbers: the literal text.
    std::string Text;
    std::int64_t IntValue = 0;
    double FloatValue = 0;
};

// How a token is named in a message: "';'", "identifier 'x'", "end of file".
std::string DescribeToken(const TToken& token);
const char* TokenSpelling(TTok kind);

} // namespace vorax
