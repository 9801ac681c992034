/*
 * Recursive-descent parser that turns the token list into a TRoutine tree. The tree holds the main
 * block, named "main", its const and var sections, nested procedures and functions, and their
 * bodies. FIndex is the cursor into FTokens: Accept and Expect move it forward, and Fail throws a
 * TCompileError that names what was expected and what was found. Enter raises FDepth on entry to
 * recursive rules and throws past kMaxNesting, and Leave is called on the way out. Program
 * headers, uses clauses and some routine directives are read and then dropped.
 */
#include "script/parser.h"

#include "base/text.h"

namespace vorax {

namespace {

// Deeper trees than this are refused at compile time: the resolver and the interpreter walk them
// recursively, and an operator chain as long counts as deep.
constexpr int kMaxNesting = 1000;

std::string Lower(const std::string& text) {
    return LowerAscii(text);
}

} // namespace

bool TParser::Accept(TTok kind) {
    if (!At(kind))
        return false;
    // Eof is accepted without advancing, so the cursor never moves past the last token.
    if (kind != TTok::Eof)
        ++FIndex;
    return true;
}

const TToken& TParser::Expect(TTok kind) {
    if (!At(kind))
        Fail(TokenSpelling(kind));
    return FTokens[FIndex++];
}

std::string TParser::ExpectIdentifier() {
    if (!At(TTok::Identifier))
        Fail("Identifier");
    return FTokens[FIndex++].Text;
}

void TParser::Fail(const std::string& expected) const {
    throw TCompileError(expected + " expected but " + DescribeToken(Current()) + " found", Current().Pos);
}

void TParser::Enter() {
    if (++FDepth > kMaxNesting)
        throw TCompileError("Program nested too deeply (more than " + std::to_string(kMaxNesting) +
                                " levels of blocks, brackets or operators in a row)",
                            Current().Pos);
}

std::unique_ptr<TRoutine> TParser::ParseProgram() {
    auto program = std::make_unique<TRoutine>();
    program->Name = "main";
    program->Pos = Current().Pos;
    if (Accept(TTok::KwProgram)) {
        ExpectIdentifier();
        Expect(TTok::Semicolon);
    }
    // Each unit in a uses clause, dotted names and an optional 'in' file string included, is
    // parsed and discarded.
    if (Accept(TTok::KwUses)) {
        do {
            ExpectIdentifier();
            while (Accept(TTok::Dot))
                ExpectIdentifier();
            if (Accept(TTok::KwIn))
                Expect(TTok::String);
        } while (Accept(TTok::Comma));
        Expect(TTok::Semicolon);
    }
    ParseDeclarations(*program);
    program->Body = ParseCompound();
    Expect(TTok::Dot);
    return program;
}

void TParser::ParseDeclarations(TRoutine& owner) {
    for (;;) {
        switch (Current().Kind) {
        case TTok::KwConst:
            ParseConstSection(owner);
            break;
        case TTok::KwVar:
            ParseVarSection(owner);
            break;
        case TTok::KwType:
            ParseTypeSection();
            break;
        case TTok::KwProcedure:
        case TTok::KwFunction: {
            auto routine = ParseRoutine();
            // A full definition replaces the first forward declaration with the same lower-case
            // key, in its place in Nested. A definition written as a bare procedure header takes
            // the forward's parameters, function flag and return type. A definition with no
            // parameters and no return type name takes only the parameters. After the move,
            // routine is null and nothing is appended.
            if (!routine->Forward)
                for (auto& r : owner.Nested)
                    if (r->Forward && r->Key == routine->Key) {
                        if (routine->Params.empty() && !routine->IsFunction) {
                            routine->Params = std::move(r->Params);
                            routine->IsFunction = r->IsFunction;
                            routine->ReturnType = std::move(r->ReturnType);
                        } else if (routine->Params.empty() && routine->ReturnType.Name.empty()) {
                            routine->Params = std::move(r->Params);
                        }
                        r = std::move(routine);
                        break;
                    }
            if (routine)
                owner.Nested.push_back(std::move(routine));
            break;
        }
        default:
            return;
        }
    }
}

void TParser::ParseConstSection(TRoutine& owner) {
    Expect(TTok::KwConst);
    do {
        TConstDecl c;
        c.Pos = Current().Pos;
        c.Name = ExpectIdentifier();
        // A written type is parsed and discarded. The section goes on while the next token is an
        // identifier.
        if (Accept(TTok::Colon))
            ParseType();
        Expect(TTok::Equal);
        c.Value = ParseExpression();
        Expect(TTok::Semicolon);
        owner.Consts.push_back(std::move(c));
    } while (At(TTok::Identifier));
}

void TParser::ParseVarSection(TRoutine& owner) {
    Expect(TTok::KwVar);
    do {
        TVarDecl v;
        // In "a, b: Integer = 0", both names share one TVarDecl with its type and initial value.
        do {
            TScriptPos pos = Current().Pos;
            v.Names.emplace_back(ExpectIdentifier(), pos);
        } while (Accept(TTok::Comma));
        Expect(TTok::Colon);
        v.Type = ParseType();
        if (Accept(TTok::Equal))
            v.Init = ParseExpression();
        Expect(TTok::Semicolon);
        owner.Vars.push_back(std::move(v));
    } while (At(TTok::Identifier));
}

void TParser::ParseTypeSection() {
    // Any type section is rejected.
    throw TCompileError("Type declarations are not supported in scripts", Current().Pos);
}

TTypeDecl TParser::ParseType() {
    // Enter and Leave bracket this rule, so each "array of" level counts toward the nesting limit.
    Enter();
    TTypeDecl type;
    type.Pos = Current().Pos;
    if (Accept(TTok::KwArray)) {
        type.IsArray = true;
        if (Accept(TTok::LBracket)) {
            type.Low = ParseSimpleExpression();
            Expect(TTok::DotDot);
            type.High = ParseSimpleExpression();
            Expect(TTok::RBracket);
        } else {
            type.Dynamic = true;
        }
        Expect(TTok::KwOf);
        type.Element = std::make_unique<TTypeDecl>(ParseType());
    } else {
        type.Name = ExpectIdentifier();
        // Only the last part of a qualified name is kept.
        while (Accept(TTok::Dot)) // qualified names such as System.Integer
            type.Name = ExpectIdentifier();
        // A length bound such as string[20] is parsed and ignored.
        if (Accept(TTok::LBracket)) { // string[20]
            ParseExpression();
            Expect(TTok::RBracket);
        }
    }
    Leave();
    return type;
}

std::unique_ptr<TRoutine> TParser::ParseRoutine() {
    auto routine = std::make_unique<TRoutine>();
    routine->IsFunction = At(TTok::KwFunction);
    // Consumes the procedure or function keyword that decided IsFunction.
    ++FIndex;
    routine->Pos = Current().Pos;
    routine->Name = ExpectIdentifier();
    routine->Key = Lower(routine->Name);
    if (At(TTok::LParen))
        ParseParams(*routine);
    if (routine->IsFunction) {
        Expect(TTok::Colon);
        routine->ReturnType = ParseType();
    }
    Expect(TTok::Semicolon);
    // Directives that change nothing here.
    while (At(TTok::Identifier)) {
        std::string lower = Lower(Current().Text);
        if (lower == "forward") {
            routine->Forward = true;
        } else if (lower != "overload" && lower != "stdcall" && lower != "register" && lower != "cdecl" &&
                   lower != "inline") {
            break;
        }
        ++FIndex;
        Expect(TTok::Semicolon);
    }
    if (routine->Forward)
        return routine;
    Enter();
    ParseDeclarations(*routine);
    routine->Body = ParseCompound();
    Expect(TTok::Semicolon);
    Leave();
    return routine;
}

void TParser::ParseParams(TRoutine& routine) {
    Expect(TTok::LParen);
    if (Accept(TTok::RParen))
        return;
    do {
        TParamMode mode = TParamMode::Value;
        if (Accept(TTok::KwVar))
            mode = TParamMode::Var;
        else if (Accept(TTok::KwConst))
            mode = TParamMode::Const;
        else if (At(TTok::Identifier) && Next().Kind == TTok::Identifier && Lower(Current().Text) == "out") {
            mode = TParamMode::Out;
            ++FIndex;
        }
        std::size_t first = routine.Params.size();
        do {
            TParamDecl p;
            p.Mode = mode;
            p.Pos = Current().Pos;
            p.Name = ExpectIdentifier();
            routine.Params.push_back(std::move(p));
        } while (Accept(TTok::Comma));
        TTypeDecl type;
        // A group of parameters written without a type defaults to Variant.
        type.Name = "Variant";
        type.Pos = Current().Pos;
        if (Accept(TTok::Colon))
            type = ParseType();
        TExprPtr defaultValue;
        if (Accept(TTok::Equal))
            defaultValue = ParseExpression();
        for (std::size_t i = first; i < routine.Params.size(); ++i) {
            // Each name in the group gets its own copy of the type, and only the element's name
            // and position are copied. Arrays are marked Dynamic so they accept any length.
            auto& p = routine.Params[i];
            p.Type.Name = type.Name;
            p.Type.Pos = type.Pos;
            p.Type.IsArray = type.IsArray;
            p.Type.Dynamic = type.IsArray; // open array parameters take any length
            if (type.Element) {
                p.Type.Element = std::make_unique<TTypeDecl>();
                p.Type.Element->Name = type.Element->Name;
                p.Type.Element->Pos = type.Element->Pos;
            }
            // The default value can be moved only once, so it is attached to the last name of the
            // group.
            if (defaultValue && i + 1 == routine.Params.size())
                p.Default = std::move(defaultValue);
        }
    } while (Accept(TTok::Semicolon));
    Expect(TTok::RParen);
}

} // namespace vorax
