#pragma once

#include "script/ast_statements.h"
#include "script/script_scope.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace vorax {

// Binds every name of a parsed program to a frame slot, a global, a routine, a host function or
// a class, so that running it never looks a name up by text (members of objects excepted, which
// are cached per class). Throws TCompileError.
class TResolver {
public:
    explicit TResolver(TProgramState& state) : FState(state) {}
    void Resolve(TRoutine& program);
    // Names the program defines, to publish for child programs.
    std::vector<std::pair<std::string, TSymbol>> Published() const;

private:
    struct TLocalName {
        TBindKind Kind = TBindKind::Local; // Local, Ref, Global, Const, Routine
        int Slot = 0;
        TValue* Global = nullptr;
        TScriptType Type;
        TValue Value;
        const TRoutine* Routine = nullptr;
    };
    struct TLevel {
        TRoutine* Routine = nullptr;
        std::unordered_map<std::string, TLocalName> Names;
        std::vector<int> WithSlots;
    };

    // resolver.cpp
    void DeclareLevel(TRoutine& routine);
    void Declare(const std::string& name, TScriptPos pos, TLocalName local);
    void ResolveRoutine(TRoutine& routine);
    TScriptType ResolveType(TTypeDecl& type);
    int NewSlot(const TScriptType& type);
    bool Lookup(TNameExpr& name, bool target);
    void BindName(TNameExpr& name, bool target, std::size_t withCount);
    std::optional<TValue> Fold(TExprPtr& expr);
    TValue FoldRequired(TExprPtr& expr);

    // resolver_code.cpp
    void ResolveStmt(TStmtPtr& stmt);
    void ResolveBlock(TCompoundStmt& block);
    void ResolveExpr(TExprPtr& expr);
    void ResolveTarget(TExprPtr& expr);
    void ResolveCall(TCallExpr& call);
    void ResolveArgs(TCallExpr& call, const TRoutine* routine, std::uint32_t varMask);
    void CheckCount(const TCallExpr& call, const std::string& name, std::size_t min, int max);

    TLevel& Current() { return FLevels.back(); }

    TProgramState& FState;
    std::vector<TLevel> FLevels;
    std::vector<std::pair<std::string, TSymbol>> FPublished;
};

} // namespace vorax
