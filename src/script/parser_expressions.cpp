/*
 * Parses expressions by recursive descent over four precedence levels: relational, `in` and `is`
 * lowest; then `+`, `-`, `or`, `xor`; then `*`, `/`, `div`, `mod`, `shl`, `shr`, `and`, `as`; then
 * factors. Each binary level folds its operands into a left-leaning tree in a loop. A TChainDepth
 * charges every link against FDepth, so a long flat chain reaches the nesting guard just as deep
 * parentheses do. Factors end in ParseDesignator, which appends member, index and call suffixes to
 * names and to parenthesized expressions.
 */
#include "script/parser.h"

#include "base/text.h"

namespace vorax {

// Key is the lower-cased name, so lookups ignore case: `Foo` and `FOO` get the same key.
TNameExpr::TNameExpr(TScriptPos pos, std::string name)
    : TExpr(TExprKind::Name, pos), Name(std::move(name)), Key(LowerAscii(Name)) {}

TMemberExpr::TMemberExpr(TScriptPos pos, TExprPtr object, std::string name)
    : TExpr(TExprKind::Member, pos), Object(std::move(object)), Name(std::move(name)), Key(LowerAscii(Name)) {}

namespace {

// Maps a relational token to its operator; for any other token returns false and leaves op
// unchanged.
bool RelationalOp(TTok t, TBinaryOp& op) {
    switch (t) {
    case TTok::Equal:
        op = TBinaryOp::Eq;
        return true;
    case TTok::NotEqual:
        op = TBinaryOp::Ne;
        return true;
    case TTok::Less:
        op = TBinaryOp::Lt;
        return true;
    case TTok::LessEqual:
        op = TBinaryOp::Le;
        return true;
    case TTok::Greater:
        op = TBinaryOp::Gt;
        return true;
    case TTok::GreaterEqual:
        op = TBinaryOp::Ge;
        return true;
    default:
        return false;
    }
}

} // namespace

TExprPtr TParser::ParseExpression() {
    Enter();
    TChainDepth chain(*this);
    TExprPtr left = ParseSimpleExpression();
    for (;;) {
        TScriptPos pos = Current().Pos;
        TBinaryOp op{};
        // The link is counted before the operator is consumed. Operators of one level associate to
        // the left, so `a = b = c` becomes `(a = b) = c`.
        if (RelationalOp(Current().Kind, op) || At(TTok::KwIn) || At(TTok::KwIs))
            chain.Link();
        if (RelationalOp(Current().Kind, op)) {
            ++FIndex;
            left = std::make_unique<TBinaryExpr>(TExprKind::Binary, pos, op, std::move(left), ParseSimpleExpression());
        } else if (Accept(TTok::KwIn)) {
            // Membership and type tests are told apart by the node kind (In, Is), not by the op
            // field, which is set to Eq.
            left = std::make_unique<TBinaryExpr>(TExprKind::In, pos, TBinaryOp::Eq, std::move(left),
                                                 ParseSimpleExpression());
        } else if (Accept(TTok::KwIs)) {
            left = std::make_unique<TBinaryExpr>(TExprKind::Is, pos, TBinaryOp::Eq, std::move(left),
                                                 ParseSimpleExpression());
        } else {
            break;
        }
    }
    // Leave balances the Enter at the top; the chain's own links are removed by its destructor on
    // return.
    Leave();
    return left;
}

TExprPtr TParser::ParseSimpleExpression() {
    TChainDepth chain(*this);
    TScriptPos pos = Current().Pos;
    TExprPtr left;
    // A leading sign covers the whole first term: `-a * b` parses as `-(a * b)`, and a leading `+`
    // is dropped.
    if (Accept(TTok::Minus))
        left = std::make_unique<TUnaryExpr>(pos, TTok::Minus, ParseTerm());
    else if (Accept(TTok::Plus))
        left = ParseTerm();
    else
        left = ParseTerm();
    for (;;) {
        pos = Current().Pos;
        if (At(TTok::Plus) || At(TTok::Minus) || At(TTok::KwOr) || At(TTok::KwXor))
            chain.Link();
        // `or` alone gets node kind Or, as `and` gets And in ParseTerm. The resolver's Fold only
        // folds Binary nodes, so these two stay unfolded even with constant operands.
        if (Accept(TTok::Plus))
            left = std::make_unique<TBinaryExpr>(TExprKind::Binary, pos, TBinaryOp::Add, std::move(left), ParseTerm());
        else if (Accept(TTok::Minus))
            left = std::make_unique<TBinaryExpr>(TExprKind::Binary, pos, TBinaryOp::Sub, std::move(left), ParseTerm());
        else if (Accept(TTok::KwOr))
            left = std::make_unique<TBinaryExpr>(TExprKind::Or, pos, TBinaryOp::Or, std::move(left), ParseTerm());
        else if (Accept(TTok::KwXor))
            left = std::make_unique<TBinaryExpr>(TExprKind::Binary, pos, TBinaryOp::Xor, std::move(left), ParseTerm());
        else
            return left;
    }
}

TExprPtr TParser::ParseTerm() {
    TChainDepth chain(*this);
    TExprPtr left = ParseFactor();
    for (;;) {
        TScriptPos pos = Current().Pos;
        TExprKind kind = TExprKind::Binary;
        TBinaryOp op{};
        switch (Current().Kind) {
        case TTok::Star:
            op = TBinaryOp::Mul;
            break;
        case TTok::Slash:
            op = TBinaryOp::Divide;
            break;
        case TTok::KwDiv:
            op = TBinaryOp::IntDiv;
            break;
        case TTok::KwMod:
            op = TBinaryOp::Mod;
            break;
        case TTok::KwShl:
            op = TBinaryOp::Shl;
            break;
        case TTok::KwShr:
            op = TBinaryOp::Shr;
            break;
        case TTok::KwAnd:
            op = TBinaryOp::And;
            kind = TExprKind::And;
            break;
        // `as` keeps the default op and is marked only by kind As.
        case TTok::KwAs:
            kind = TExprKind::As;
            break;
        default:
            return left;
        }
        // Counted once per operator; then the operator token is skipped and the next factor
        // becomes the right operand.
        chain.Link();
        ++FIndex;
        left = std::make_unique<TBinaryExpr>(kind, pos, op, std::move(left), ParseFactor());
    }
}

TExprPtr TParser::ParseFactor() {
    Enter();
    const TToken& t = Current();
    TScriptPos pos = t.Pos;
    TExprPtr result;
    switch (t.Kind) {
    case TTok::Integer:
        result = std::make_unique<TLiteralExpr>(pos, TValue(t.IntValue));
        ++FIndex;
        break;
    case TTok::Float:
        result = std::make_unique<TLiteralExpr>(pos, TValue(t.FloatValue));
        ++FIndex;
        break;
    case TTok::String:
        result = std::make_unique<TLiteralExpr>(pos, TValue(t.Text));
        ++FIndex;
        break;
    case TTok::KwNil:
        result = std::make_unique<TLiteralExpr>(pos, TValue(TObjectRef()));
        ++FIndex;
        break;
    // `not` and unary minus take a factor, so they bind tighter than every binary operator: `not a
    // = b` is `(not a) = b`.
    case TTok::KwNot:
        ++FIndex;
        result = std::make_unique<TUnaryExpr>(pos, TTok::KwNot, ParseFactor());
        break;
    case TTok::Minus:
        ++FIndex;
        result = std::make_unique<TUnaryExpr>(pos, TTok::Minus, ParseFactor());
        break;
    case TTok::Plus:
        ++FIndex;
        result = ParseFactor();
        break;
    // `@` must be followed by a name, and member, index and call suffixes may follow, as in
    // `@Obj.Handler`.
    case TTok::At:
        ++FIndex;
        result =
            std::make_unique<TAddressExpr>(pos, ParseDesignator(std::make_unique<TNameExpr>(pos, ExpectIdentifier())));
        break;
    // A parenthesized expression may take suffixes too, as in `(Obj).Name` or `(F)(1)`.
    case TTok::LParen:
        ++FIndex;
        result = ParseExpression();
        Expect(TTok::RParen);
        result = ParseDesignator(std::move(result));
        break;
    case TTok::LBracket:
        result = ParseSetLiteral();
        break;
    case TTok::Identifier:
        ++FIndex;
        result = ParseDesignator(std::make_unique<TNameExpr>(pos, t.Text));
        break;
    default:
        // Fail is noreturn, so no empty result leaves this switch.
        Fail("Expression");
    }
    Leave();
    return result;
}

// Loops over suffixes until none follows; each `.`, `[` and `(` adds one level to the chain, while
// `^` adds none.
TExprPtr TParser::ParseDesignator(TExprPtr base) {
    TChainDepth chain(*this);
    for (;;) {
        TScriptPos pos = Current().Pos;
        if (At(TTok::Dot) || At(TTok::LBracket) || At(TTok::LParen))
            chain.Link();
        if (Accept(TTok::Dot)) {
            TScriptPos namePos = Current().Pos;
            base = std::make_unique<TMemberExpr>(namePos, std::move(base), ExpectIdentifier());
        } else if (Accept(TTok::LBracket)) {
            auto index = std::make_unique<TIndexExpr>(pos, std::move(base));
            ParseArguments(index->Indices, TTok::RBracket);
            // `a[]` is rejected, while an empty call `f()` is accepted with no arguments.
            if (index->Indices.empty())
                Fail("Expression");
            base = std::move(index);
        } else if (Accept(TTok::LParen)) {
            auto call = std::make_unique<TCallExpr>(pos, std::move(base));
            ParseArguments(call->Args, TTok::RParen);
            base = std::move(call);
        } else if (Accept(TTok::Caret)) {
            // Pointers do not exist here; a dereference leaves the value as it is.
        } else {
            return base;
        }
    }
}

// Parses a comma-separated list ended by close, which it consumes. An immediate close gives an
// empty list, and a trailing comma as in `f(1,)` fails in ParseFactor.
void TParser::ParseArguments(std::vector<TExprPtr>& into, TTok close) {
    if (Accept(close))
        return;
    do
        into.push_back(ParseExpression());
    while (Accept(TTok::Comma));
    Expect(close);
}

// Low and High are parallel lists, and a single element stores null in High: `[1, 3..5]` gives Low
// {1, 3} and High {null, 5}.
TExprPtr TParser::ParseSetLiteral() {
    auto set = std::make_unique<TSetExpr>(Current().Pos);
    Expect(TTok::LBracket);
    if (Accept(TTok::RBracket))
        return set;
    do {
        set->Low.push_back(ParseExpression());
        set->High.push_back(Accept(TTok::DotDot) ? ParseExpression() : nullptr);
    } while (Accept(TTok::Comma));
    Expect(TTok::RBracket);
    return set;
}

} // namespace vorax
