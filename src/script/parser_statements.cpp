/*
 * Parses statements by recursive descent. ParseStatementList gathers statements separated by
 * semicolons and stops, without consuming it, at any of up to three end tokens, which the caller
 * then expects. This lets `begin`, `repeat`, `case ... else` and the parts of `try` share one
 * loop. ParseStatement picks a construct by its first token and guards nesting with Enter and
 * Leave. A token that can only end a statement yields an Empty statement without being consumed,
 * so `;;`, a `;` before `end` and `if c then else` are accepted.
 */
#include "script/parser.h"

#include "base/text.h"

namespace vorax {

std::unique_ptr<TCompoundStmt> TParser::ParseCompound() {
    auto block = std::make_unique<TCompoundStmt>(Current().Pos);
    Expect(TTok::KwBegin);
    ParseStatementList(block->Body, TTok::KwEnd);
    Expect(TTok::KwEnd);
    return block;
}

// end2 and end3 default to Eof, so with one end token the list also stops at the end of input,
// where the caller's Expect then fails.
void TParser::ParseStatementList(std::vector<TStmtPtr>& into, TTok end1, TTok end2, TTok end3) {
    for (;;) {
        if (At(end1) || At(end2) || At(end3))
            return;
        if (auto s = ParseStatement())
            into.push_back(std::move(s));
        // After a statement either `;` or an end token must follow; `a b` fails with "';'"
        // expected.
        if (Accept(TTok::Semicolon))
            continue;
        if (At(end1) || At(end2) || At(end3))
            return;
        Fail("';'");
    }
}

TStmtPtr TParser::ParseStatement() {
    Enter();
    TStmtPtr result;
    switch (Current().Kind) {
    case TTok::KwBegin:
        result = ParseCompound();
        break;
    case TTok::KwIf:
        result = ParseIf();
        break;
    case TTok::KwCase:
        result = ParseCase();
        break;
    case TTok::KwFor:
        result = ParseFor();
        break;
    case TTok::KwWhile:
        result = ParseWhile();
        break;
    case TTok::KwRepeat:
        result = ParseRepeat();
        break;
    case TTok::KwWith:
        result = ParseWith();
        break;
    case TTok::KwTry:
        result = ParseTry();
        break;
    case TTok::KwRaise: {
        auto s = std::make_unique<TValueStmt>(TStmtKind::Raise, Current().Pos);
        ++FIndex;
        // A bare `raise` is recognized when the next token can only end a statement; Value then
        // stays null.
        if (!At(TTok::Semicolon) && !At(TTok::KwEnd) && !At(TTok::KwElse) && !At(TTok::KwUntil) &&
            !At(TTok::KwExcept) && !At(TTok::KwFinally))
            s->Value = ParseExpression();
        result = std::move(s);
        break;
    }
    case TTok::Semicolon:
    case TTok::KwEnd:
    case TTok::KwElse:
    case TTok::KwUntil:
    case TTok::KwExcept:
    case TTok::KwFinally:
        // The token is left for the enclosing list or construct.
        result = std::make_unique<TStmt>(TStmtKind::Empty, Current().Pos);
        break;
    default:
        result = ParseSimpleStatement();
        break;
    }
    Leave();
    return result;
}

TStmtPtr TParser::ParseSimpleStatement() {
    TScriptPos pos = Current().Pos;
    // `break`, `continue` and `exit` are plain identifiers, taken as statements only when not
    // followed by `:=`, `.` or `[`, so a variable called `exit` can still be assigned.
    if (At(TTok::Identifier) && Next().Kind != TTok::Assign && Next().Kind != TTok::Dot &&
        Next().Kind != TTok::LBracket) {
        std::string word = LowerAscii(Current().Text);
        if (word == "break" || word == "continue") {
            ++FIndex;
            return std::make_unique<TStmt>(word == "break" ? TStmtKind::Break : TStmtKind::Continue, pos);
        }
        if (word == "exit") {
            ++FIndex;
            auto s = std::make_unique<TValueStmt>(TStmtKind::Exit, pos);
            // `exit`, `exit()` and `exit(x)` are all accepted; only the last sets Value.
            if (Accept(TTok::LParen)) {
                if (!At(TTok::RParen))
                    s->Value = ParseExpression();
                Expect(TTok::RParen);
            }
            return s;
        }
    }
    if (!At(TTok::Identifier) && !At(TTok::LParen) && !At(TTok::At))
        Fail("Statement");
    // The target is parsed as a factor, so designators like `a.b[1]` and calls like `f(x)` come
    // through the same path.
    TExprPtr target = ParseFactor();
    if (Accept(TTok::Assign)) {
        auto s = std::make_unique<TAssignStmt>(TStmtKind::Assign, pos);
        s->Target = std::move(target);
        s->Value = ParseExpression();
        return s;
    }
    // `x = 1` as a statement fails asking for `:=` instead of becoming a call statement.
    if (At(TTok::Equal))
        Fail("':='");
    // Anything else is a call statement; the whole expression, such as `Foo` or `Obj.Run(1)`, is
    // kept in Value.
    auto s = std::make_unique<TAssignStmt>(TStmtKind::Call, pos);
    s->Value = std::move(target);
    return s;
}

TStmtPtr TParser::ParseIf() {
    auto s = std::make_unique<TCondStmt>(TStmtKind::If, Current().Pos);
    Expect(TTok::KwIf);
    s->Cond = ParseExpression();
    Expect(TTok::KwThen);
    // An inner `if` takes the first `else` it reaches, so in `if a then if b then x else y` the
    // else belongs to `if b`.
    s->Body = ParseStatement();
    if (Accept(TTok::KwElse))
        s->Else = ParseStatement();
    return s;
}

TStmtPtr TParser::ParseCase() {
    auto s = std::make_unique<TCaseStmt>(Current().Pos);
    Expect(TTok::KwCase);
    s->Selector = ParseExpression();
    Expect(TTok::KwOf);
    while (!At(TTok::KwElse) && !At(TTok::KwEnd)) {
        TCaseBranch branch;
        // Labels are parallel Low and High lists as in set literals: `1, 3..5:` gives Low {1, 3}
        // and High {null, 5}.
        do {
            branch.Low.push_back(ParseExpression());
            branch.High.push_back(Accept(TTok::DotDot) ? ParseExpression() : nullptr);
        } while (Accept(TTok::Comma));
        Expect(TTok::Colon);
        branch.Body = ParseStatement();
        s->Branches.push_back(std::move(branch));
        // A `;` separates branches and may be left out before `else` or `end`.
        if (!Accept(TTok::Semicolon) && !At(TTok::KwElse) && !At(TTok::KwEnd))
            Fail("';'");
    }
    if (Accept(TTok::KwElse)) {
        // The else part is a whole statement list up to `end`, wrapped in a compound.
        auto block = std::make_unique<TCompoundStmt>(Current().Pos);
        ParseStatementList(block->Body, TTok::KwEnd);
        s->Else = std::move(block);
    }
    Expect(TTok::KwEnd);
    return s;
}

TStmtPtr TParser::ParseFor() {
    auto s = std::make_unique<TForStmt>(Current().Pos);
    Expect(TTok::KwFor);
    TScriptPos pos = Current().Pos;
    s->Var = std::make_unique<TNameExpr>(pos, ExpectIdentifier());
    Expect(TTok::Assign);
    s->From = ParseExpression();
    if (Accept(TTok::KwDownto))
        s->Down = true;
    else
        Expect(TTok::KwTo);
    s->To = ParseExpression();
    Expect(TTok::KwDo);
    s->Body = ParseStatement();
    return s;
}

TStmtPtr TParser::ParseWhile() {
    auto s = std::make_unique<TCondStmt>(TStmtKind::While, Current().Pos);
    Expect(TTok::KwWhile);
    s->Cond = ParseExpression();
    Expect(TTok::KwDo);
    s->Body = ParseStatement();
    return s;
}

TStmtPtr TParser::ParseRepeat() {
    auto s = std::make_unique<TCondStmt>(TStmtKind::Repeat, Current().Pos);
    Expect(TTok::KwRepeat);
    // The statements between `repeat` and `until` need no `begin`, so they are gathered into a
    // compound body.
    auto block = std::make_unique<TCompoundStmt>(Current().Pos);
    ParseStatementList(block->Body, TTok::KwUntil);
    Expect(TTok::KwUntil);
    s->Body = std::move(block);
    s->Cond = ParseExpression();
    return s;
}

TStmtPtr TParser::ParseWith() {
    auto s = std::make_unique<TWithStmt>(Current().Pos);
    Expect(TTok::KwWith);
    do
        s->Objects.push_back(ParseExpression());
    while (Accept(TTok::Comma));
    Expect(TTok::KwDo);
    s->Body = ParseStatement();
    return s;
}

TStmtPtr TParser::ParseTry() {
    TScriptPos pos = Current().Pos;
    Expect(TTok::KwTry);
    auto body = std::make_unique<TCompoundStmt>(Current().Pos);
    // The body runs until `except` or `finally`, and which of them follows decides the statement
    // kind.
    ParseStatementList(body->Body, TTok::KwExcept, TTok::KwFinally);
    if (Accept(TTok::KwFinally)) {
        auto s = std::make_unique<TTryStmt>(TStmtKind::TryFinally, pos);
        s->Body = std::move(body);
        s->Final = std::make_unique<TCompoundStmt>(Current().Pos);
        ParseStatementList(s->Final->Body, TTok::KwEnd);
        Expect(TTok::KwEnd);
        return s;
    }
    Expect(TTok::KwExcept);
    auto s = std::make_unique<TTryStmt>(TStmtKind::TryExcept, pos);
    s->Body = std::move(body);
    auto isOn = [this] { return At(TTok::Identifier) && LowerAscii(Current().Text) == "on"; };
    if (isOn()) {
        s->HasHandlers = true;
        while (isOn()) {
            TExceptHandler h;
            h.Pos = Current().Pos;
            ++FIndex;
            std::string first = ExpectIdentifier();
            // `on E: EClass do` names a variable for the exception; `on EClass do` names only the
            // class.
            if (Accept(TTok::Colon)) {
                h.VarName = first;
                h.ClassName = ExpectIdentifier();
            } else {
                h.ClassName = first;
            }
            Expect(TTok::KwDo);
            h.Body = ParseStatement();
            s->Handlers.push_back(std::move(h));
            // Handlers are separated by `;`; without one the handler list ends, and only `else` or
            // `end` may follow.
            if (!Accept(TTok::Semicolon))
                break;
        }
        if (Accept(TTok::KwElse)) {
            s->Final = std::make_unique<TCompoundStmt>(Current().Pos);
            ParseStatementList(s->Final->Body, TTok::KwEnd);
        }
    } else {
        // Without `on` handlers the whole except part is a plain statement list, also kept in
        // Final; HasHandlers tells the two forms apart.
        s->Final = std::make_unique<TCompoundStmt>(Current().Pos);
        ParseStatementList(s->Final->Body, TTok::KwEnd);
    }
    Expect(TTok::KwEnd);
    return s;
}

} // namespace vorax
