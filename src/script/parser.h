#pragma once

#include "script/ast_statements.h"

#include <vector>

namespace vorax {

// Builds the syntax tree of a program from its tokens; throws TCompileError at the first error.
class TParser {
public:
    explicit TParser(std::vector<TToken> tokens) : FTokens(std::move(tokens)) {}
    // [program X;] [uses ...;] declarations, then `begin ... end.`
    std::unique_ptr<TRoutine> ParseProgram();

private:
    // Declarations (parser.cpp)
    void ParseDeclarations(TRoutine& owner);
    void ParseConstSection(TRoutine& owner);
    void ParseVarSection(TRoutine& owner);
    void ParseTypeSection();
    std::unique_ptr<TRoutine> ParseRoutine();
    void ParseParams(TRoutine& routine);
    TTypeDecl ParseType();

    // Statements (parser_statements.cpp)
    std::unique_ptr<TCompoundStmt> ParseCompound();
    void ParseStatementList(std::vector<TStmtPtr>& into, TTok end1, TTok end2 = TTok::Eof, TTok end3 = TTok::Eof);
    TStmtPtr ParseStatement();
    TStmtPtr ParseIf();
    TStmtPtr ParseCase();
    TStmtPtr ParseFor();
    TStmtPtr ParseWhile();
    TStmtPtr ParseRepeat();
    TStmtPtr ParseWith();
    TStmtPtr ParseTry();
    TStmtPtr ParseSimpleStatement();

    // Expressions (parser_expressions.cpp)
    TExprPtr ParseExpression();
    TExprPtr ParseSimpleExpression();
    TExprPtr ParseTerm();
    TExprPtr ParseFactor();
    TExprPtr ParseDesignator(TExprPtr base);
    TExprPtr ParseSetLiteral();
    void ParseArguments(std::vector<TExprPtr>& into, TTok close);

    const TToken& Current() const { return FTokens[FIndex]; }
    const TToken& Next() const { return FTokens[FIndex + 1 < FTokens.size() ? FIndex + 1 : FIndex]; }
    bool At(TTok kind) const { return Current().Kind == kind; }
    bool Accept(TTok kind);
    const TToken& Expect(TTok kind);
    std::string ExpectIdentifier();
    [[noreturn]] void Fail(const std::string& expected) const;
    // Guards the recursion of nested expressions and statements.
    void Enter();
    void Leave() { --FDepth; }
    // A chain of operators, calls or indexes is built in a loop but walked recursively later: each
    // link counts as one level of nesting until the chain ends.
    class TChainDepth {
    public:
        explicit TChainDepth(TParser& parser) : FParser(parser) {}
        ~TChainDepth() { FParser.FDepth -= FLinks; }
        TChainDepth(const TChainDepth&) = delete;
        TChainDepth& operator=(const TChainDepth&) = delete;
        void Link() {
            ++FLinks;
            FParser.Enter();
        }

    private:
        TParser& FParser;
        int FLinks = 0;
    };

    std::vector<TToken> FTokens;
    std::size_t FIndex = 0;
    int FDepth = 0;
};

} // namespace vorax
