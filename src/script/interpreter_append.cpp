#include "script/interpreter.h"

#include "script/run_watch.h"
#include "script/script_class.h"

namespace vorax {

namespace {

// True when evaluating `e` cannot change any variable: no script routine runs and no var argument
// is passed, so its operands may be read in any order.
bool IsPure(const TExpr& e) {
    switch (e.Kind) {
    case TExprKind::Literal:
        return true;
    case TExprKind::Name: {
        auto b = static_cast<const TNameExpr&>(e).Bind;
        return b == TBindKind::Local || b == TBindKind::Ref || b == TBindKind::Global || b == TBindKind::Const;
    }
    case TExprKind::Unary:
        return IsPure(*static_cast<const TUnaryExpr&>(e).Operand);
    case TExprKind::Binary: {
        auto& b = static_cast<const TBinaryExpr&>(e);
        return IsPure(*b.Left) && IsPure(*b.Right);
    }
    case TExprKind::Call: {
        auto& c = static_cast<const TCallExpr&>(e);
        if (c.Call != TCallKind::Native || !c.Native || c.Native->VarMask != 0)
            return false;
        for (const auto& arg : c.Args)
            if (!IsPure(*arg))
                return false;
        return true;
    }
    default:
        return false;
    }
}

bool SameVariable(const TExpr& a, const TNameExpr& target) {
    if (a.Kind != TExprKind::Name)
        return false;
    auto& n = static_cast<const TNameExpr&>(a);
    if (n.Bind != target.Bind)
        return false;
    if (n.Bind == TBindKind::Global)
        return n.Global == target.Global;
    return (n.Bind == TBindKind::Local || n.Bind == TBindKind::Ref) && n.Depth == target.Depth && n.Slot == target.Slot;
}

} // namespace

// `s := s + a + b` appends to the stored string instead of copying it for every `+`, so that a
// string built in a loop costs amortised constant time per append.
bool TInterpreter::AppendInPlace(const TAssignStmt& a, TFrame& frame) {
    if (a.Target->Kind != TExprKind::Name || a.Value->Kind != TExprKind::Binary)
        return false;
    auto& target = static_cast<const TNameExpr&>(*a.Target);
    if (target.Type != TTypeKind::String && target.Type != TTypeKind::Variant)
        return false;
    const TExpr* left = a.Value.get();
    const TExpr* parts[8];
    std::size_t count = 0;
    while (left->Kind == TExprKind::Binary && count < std::size(parts)) {
        auto& b = static_cast<const TBinaryExpr&>(*left);
        if (b.Op != TBinaryOp::Add || !IsPure(*b.Right))
            return false;
        parts[count++] = b.Right.get();
        left = b.Left.get();
    }
    if (!SameVariable(*left, target))
        return false;
    TValue* slot = Address(target, frame);
    if (!slot || slot->Kind() != TValue::String)
        return false;
    TValue values[std::size(parts)];
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = EvalInline(*parts[count - 1 - i], frame);
        if (values[i].Kind() != TValue::String)
            return false;
    }
    std::size_t growth = 0;
    for (std::size_t i = 0; i < count; ++i)
        growth += values[i].Str().size();
    ReserveScriptMemory(growth);
    std::string& text = slot->Str();
    for (std::size_t i = 0; i < count; ++i)
        text += values[i].Str();
    return true;
}

} // namespace vorax
