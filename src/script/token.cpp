/*
 * Turns token kinds and tokens into the short phrases used in parser messages. TokenSpelling gives
 * one fixed phrase per kind, quoting symbols and writing keywords in upper case. DescribeToken
 * adds the token's own text for identifiers and numbers and otherwise falls back to TokenSpelling.
 */
#include "script/token.h"

namespace vorax {

// Returns string literals, so the returned pointer stays valid for the whole run and callers may
// keep it.
const char* TokenSpelling(TTok kind) {
    switch (kind) {
    // Literal kinds get a category name, since they have no single spelling.
    case TTok::Eof:
        return "end of file";
    case TTok::Identifier:
        return "identifier";
    case TTok::Integer:
        return "integer";
    case TTok::Float:
        return "real number";
    case TTok::String:
        return "string";
    case TTok::Plus:
        return "'+'";
    case TTok::Minus:
        return "'-'";
    case TTok::Star:
        return "'*'";
    case TTok::Slash:
        return "'/'";
    case TTok::Equal:
        return "'='";
    case TTok::NotEqual:
        return "'<>'";
    case TTok::Less:
        return "'<'";
    case TTok::LessEqual:
        return "'<='";
    case TTok::Greater:
        return "'>'";
    case TTok::GreaterEqual:
        return "'>='";
    case TTok::Assign:
        return "':='";
    case TTok::Colon:
        return "':'";
    case TTok::Semicolon:
        return "';'";
    case TTok::Comma:
        return "','";
    case TTok::Dot:
        return "'.'";
    case TTok::DotDot:
        return "'..'";
    case TTok::LParen:
        return "'('";
    case TTok::RParen:
        return "')'";
    case TTok::LBracket:
        return "'['";
    case TTok::RBracket:
        return "']'";
    case TTok::At:
        return "'@'";
    case TTok::Caret:
        return "'^'";
    // Keywords are shown in upper case inside quotes, so KwBegin reads 'BEGIN'.
    case TTok::KwAnd:
        return "'AND'";
    case TTok::KwArray:
        return "'ARRAY'";
    case TTok::KwAs:
        return "'AS'";
    case TTok::KwBegin:
        return "'BEGIN'";
    case TTok::KwCase:
        return "'CASE'";
    case TTok::KwConst:
        return "'CONST'";
    case TTok::KwDiv:
        return "'DIV'";
    case TTok::KwDo:
        return "'DO'";
    case TTok::KwDownto:
        return "'DOWNTO'";
    case TTok::KwElse:
        return "'ELSE'";
    case TTok::KwEnd:
        return "'END'";
    case TTok::KwExcept:
        return "'EXCEPT'";
    case TTok::KwFinally:
        return "'FINALLY'";
    case TTok::KwFor:
        return "'FOR'";
    case TTok::KwFunction:
        return "'FUNCTION'";
    case TTok::KwIf:
        return "'IF'";
    case TTok::KwIn:
        return "'IN'";
    case TTok::KwIs:
        return "'IS'";
    case TTok::KwMod:
        return "'MOD'";
    case TTok::KwNil:
        return "'NIL'";
    case TTok::KwNot:
        return "'NOT'";
    case TTok::KwOf:
        return "'OF'";
    case TTok::KwOr:
        return "'OR'";
    case TTok::KwProcedure:
        return "'PROCEDURE'";
    case TTok::KwProgram:
        return "'PROGRAM'";
    case TTok::KwRaise:
        return "'RAISE'";
    case TTok::KwRepeat:
        return "'REPEAT'";
    case TTok::KwSet:
        return "'SET'";
    case TTok::KwShl:
        return "'SHL'";
    case TTok::KwShr:
        return "'SHR'";
    case TTok::KwThen:
        return "'THEN'";
    case TTok::KwTo:
        return "'TO'";
    case TTok::KwTry:
        return "'TRY'";
    case TTok::KwType:
        return "'TYPE'";
    case TTok::KwUntil:
        return "'UNTIL'";
    case TTok::KwUses:
        return "'USES'";
    case TTok::KwVar:
        return "'VAR'";
    case TTok::KwWhile:
        return "'WHILE'";
    case TTok::KwWith:
        return "'WITH'";
    case TTok::KwXor:
        return "'XOR'";
    }
    // Reached only for a value outside the listed enumerators.
    return "token";
}

// Adds detail for the kinds whose text varies: an identifier x reads identifier 'x' and an integer
// 42 reads number 42. A string shows only "string constant", so its bytes never reach the message.
std::string DescribeToken(const TToken& token) {
    switch (token.Kind) {
    case TTok::Identifier:
        return "identifier '" + token.Text + "'";
    case TTok::Integer:
    case TTok::Float:
        return "number " + token.Text;
    case TTok::String:
        return "string constant";
    default:
        return TokenSpelling(token.Kind);
    }
}

} // namespace vorax
