#pragma once

#include "script/ast.h"

namespace vorax {

enum class TStmtKind : std::uint8_t {
    Empty,
    Compound,
    Assign,
    Call,
    If,
    Case,
    For,
    While,
    Repeat,
    With,
    TryExcept,
    TryFinally,
    Raise,
    Exit,
    Break,
    Continue
};

struct TStmt {
    TStmt(TStmtKind kind, TScriptPos pos) : Kind(kind), Pos(pos) {}
    virtual ~TStmt() = default;
    TStmtKind Kind;
    TScriptPos Pos;
};
using TStmtPtr = std::unique_ptr<TStmt>;

struct TCompoundStmt : TStmt {
    explicit TCompoundStmt(TScriptPos pos) : TStmt(TStmtKind::Compound, pos) {}
    std::vector<TStmtPtr> Body;
};

// Assign: Target := Value. Call: Value alone.
struct TAssignStmt : TStmt {
    TAssignStmt(TStmtKind kind, TScriptPos pos) : TStmt(kind, pos) {}
    TExprPtr Target, Value;
};

// If: Cond, Body (then), Else. While: Cond, Body. Repeat: Body (compound), Cond.
struct TCondStmt : TStmt {
    TCondStmt(TStmtKind kind, TScriptPos pos) : TStmt(kind, pos) {}
    TExprPtr Cond;
    TStmtPtr Body, Else;
};

struct TCaseBranch {
    std::vector<TExprPtr> Low, High; // High[i] null for a single label
    TStmtPtr Body;
};

struct TCaseStmt : TStmt {
    explicit TCaseStmt(TScriptPos pos) : TStmt(TStmtKind::Case, pos) {}
    TExprPtr Selector;
    std::vector<TCaseBranch> Branches;
    TStmtPtr Else;
};

struct TForStmt : TStmt {
    explicit TForStmt(TScriptPos pos) : TStmt(TStmtKind::For, pos) {}
    TExprPtr Var, From, To;
    bool Down = false;
    TStmtPtr Body;
};

struct TWithStmt : TStmt {
    explicit TWithStmt(TScriptPos pos) : TStmt(TStmtKind::With, pos) {}
    std::vector<TExprPtr> Objects;
    std::vector<int> Slots; // hidden local slots holding the objects
    TStmtPtr Body;
};

struct TExceptHandler {
    TScriptPos Pos;
    std::string VarName, ClassName;
    const TScriptClass* Class = nullptr;
    int Slot = -1; // local slot of the handler's variable
    TStmtPtr Body;
};

struct TTryStmt : TStmt {
    TTryStmt(TStmtKind kind, TScriptPos pos) : TStmt(kind, pos) {}
    std::unique_ptr<TCompoundStmt> Body;
    // TryExcept: handlers (`on E: X do`), else the plain except part in Final. TryFinally: Final.
    std::vector<TExceptHandler> Handlers;
    std::unique_ptr<TCompoundStmt> Final;
    bool HasHandlers = false;
};

// Raise: Value (null to re-raise). Exit: Value (null without a result).
struct TValueStmt : TStmt {
    TValueStmt(TStmtKind kind, TScriptPos pos) : TStmt(kind, pos) {}
    TExprPtr Value;
    int ResultSlot = -1;
    TTypeKind ResultType = TTypeKind::Variant;
};

enum class TParamMode : std::uint8_t { Value, Var, Const, Out };

struct TTypeDecl {
    std::string Name;
    TScriptPos Pos;
    bool IsArray = false, Dynamic = false;
    TExprPtr Low, High;
    std::unique_ptr<TTypeDecl> Element;
    TScriptType Resolved;
};

struct TParamDecl {
    std::string Name;
    TScriptPos Pos;
    TParamMode Mode = TParamMode::Value;
    TTypeDecl Type;
    TExprPtr Default;
};

struct TVarDecl {
    std::vector<std::pair<std::string, TScriptPos>> Names;
    TTypeDecl Type;
    TExprPtr Init;
};

struct TConstDecl {
    std::string Name;
    TScriptPos Pos;
    TExprPtr Value;
};

// A procedure or function; the program itself is the outermost routine (its variables are the
// program's globals and its body the main block).
struct TRoutine {
    std::string Name, Key;
    TScriptPos Pos;
    bool IsFunction = false, Forward = false;
    std::vector<TParamDecl> Params;
    TTypeDecl ReturnType;
    std::vector<TConstDecl> Consts;
    std::vector<TVarDecl> Vars;
    std::vector<std::unique_ptr<TRoutine>> Nested;
    std::unique_ptr<TCompoundStmt> Body;

    // Filled by the resolver.
    int Level = 0; // 0 main block, 1 top-level routine, 2+ nested
    int SlotCount = 0, RefCount = 0, ResultSlot = -1;
    std::vector<int> ParamIndex; // slot, or reference index for var/out parameters
    std::vector<TScriptType> SlotTypes;
    TTypeKind ResultType = TTypeKind::Variant;
    std::size_t MinArgs = 0;
};

} // namespace vorax
