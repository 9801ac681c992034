#pragma once

#include "script/script_error.h"
#include "script/script_type.h"
#include "script/token.h"
#include "script/value.h"
#include "script/value_ops.h"

#include <memory>
#include <string>
#include <vector>

namespace vorax {

struct TNativeFunction;
struct TMember;
struct TRoutine;

enum class TExprKind : std::uint8_t {
    Literal,
    Name,
    Member,
    Index,
    Call,
    Unary,
    Binary,
    And,
    Or,
    In,
    Is,
    As,
    Set,
    Address
};

struct TExpr {
    explicit TExpr(TExprKind kind, TScriptPos pos) : Kind(kind), Pos(pos) {}
    virtual ~TExpr() = default;
    TExprKind Kind;
    TScriptPos Pos;
};
using TExprPtr = std::unique_ptr<TExpr>;

// The member a member access found last time, so a repeated access skips the name lookup.
struct TMemberCache {
    // Filled while running; the tree is otherwise read-only then.
    const TScriptClass* Class = nullptr;
    const TMember* Member = nullptr;
};

struct TLiteralExpr : TExpr {
    TLiteralExpr(TScriptPos pos, TValue value) : TExpr(TExprKind::Literal, pos), Value(std::move(value)) {}
    TValue Value;
};

enum class TBindKind : std::uint8_t { Unresolved, Local, Ref, Global, Const, Routine, Native, Class, Type, WithMember };

struct TNameExpr : TExpr {
    TNameExpr(TScriptPos pos, std::string name);
    std::string Name, Key;
    TBindKind Bind = TBindKind::Unresolved;
    int Depth = 0; // frames up the static chain
    int Slot = 0;  // slot, reference or with-slot index
    TValue* Global = nullptr;
    TTypeKind Type = TTypeKind::Variant;
    const TRoutine* Routine = nullptr;
    const TNativeFunction* Native = nullptr;
    const TScriptClass* Class = nullptr;
    TScriptType TypeInfo; // Bind == Type
    TValue Value;         // Bind == Const
    // Inside `with`: the name as it resolves without the with object, if at all.
    std::unique_ptr<TNameExpr> Fallback;
    mutable TMemberCache Cache;
};

struct TMemberExpr : TExpr {
    TMemberExpr(TScriptPos pos, TExprPtr object, std::string name);
    TExprPtr Object;
    std::string Name, Key;
    mutable TMemberCache Cache;
};

struct TIndexExpr : TExpr {
    TIndexExpr(TScriptPos pos, TExprPtr object) : TExpr(TExprKind::Index, pos), Object(std::move(object)) {}
    TExprPtr Object;
    std::vector<TExprPtr> Indices;
    mutable TMemberCache Cache;
};

enum class TCallKind : std::uint8_t { Unresolved, Routine, Native, Method, WithMethod, Typecast, Dynamic };

struct TCallExpr : TExpr {
    TCallExpr(TScriptPos pos, TExprPtr callee) : TExpr(TExprKind::Call, pos), Callee(std::move(callee)) {}
    TExprPtr Callee;
    std::vector<TExprPtr> Args;
    TCallKind Call = TCallKind::Unresolved;
    const TRoutine* Routine = nullptr;
    const TNativeFunction* Native = nullptr;
    const TScriptClass* Class = nullptr;
    mutable TMemberCache Cache;
};

struct TUnaryExpr : TExpr {
    TUnaryExpr(TScriptPos pos, TTok op, TExprPtr operand)
        : TExpr(TExprKind::Unary, pos), Op(op), Operand(std::move(operand)) {}
    TTok Op;
    TExprPtr Operand;
};

// Binary, And, Or (short-circuit on booleans), In, Is, As.
struct TBinaryExpr : TExpr {
    TBinaryExpr(TExprKind kind, TScriptPos pos, TBinaryOp op, TExprPtr left, TExprPtr right)
        : TExpr(kind, pos), Op(op), Left(std::move(left)), Right(std::move(right)) {}
    TBinaryOp Op;
    TExprPtr Left, Right;
};

// `[a, b..c]`: a set in `in`, an open array elsewhere (Format's arguments).
struct TSetExpr : TExpr {
    explicit TSetExpr(TScriptPos pos) : TExpr(TExprKind::Set, pos) {}
    std::vector<TExprPtr> Low, High; // High[i] is null for a single element
};

struct TAddressExpr : TExpr {
    TAddressExpr(TScriptPos pos, TExprPtr target) : TExpr(TExprKind::Address, pos), Target(std::move(target)) {}
    TExprPtr Target;
    const TRoutine* Routine = nullptr;
    std::weak_ptr<TProgramState> State;
};

} // namespace vorax
