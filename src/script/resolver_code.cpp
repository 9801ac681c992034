/*
 * Walks the statements and expressions of a routine body and binds each name through `BindName` or
 * `Lookup`. A name bound to a constant is replaced by a literal. Frame slots are allocated for
 * with objects and for exception variables. Some statements need a particular binding, and those
 * rules are enforced here: targets of assignment and var arguments, `for` counters, `exit` values,
 * the right side of `is` and `as`, and the operand of `@`. The with objects of the current routine
 * are kept as a stack in `Current().WithSlots`. Its size is passed to every binding, so a name
 * only sees the with objects that enclose it.
 */
#include "script/resolver.h"

#include "base/text.h"

#include <climits>

namespace vorax {

namespace {

// Members and indexed elements are accepted as written. A name qualifies only when it is bound to
// storage, including a member of a with object.
bool Assignable(const TExpr& e) {
    if (e.Kind == TExprKind::Member || e.Kind == TExprKind::Index)
        return true;
    if (e.Kind != TExprKind::Name)
        return false;
    auto b = static_cast<const TNameExpr&>(e).Bind;
    return b == TBindKind::Local || b == TBindKind::Ref || b == TBindKind::Global || b == TBindKind::WithMember;
}

[[noreturn]] void Undeclared(const std::string& name, TScriptPos pos) {
    throw TCompileError("Undeclared identifier: '" + name + "'", pos);
}

} // namespace

void TResolver::ResolveBlock(TCompoundStmt& block) {
    for (auto& s : block.Body)
        ResolveStmt(s);
}

void TResolver::ResolveStmt(TStmtPtr& stmt) {
    // Optional parts such as a missing `else` arrive as null and need nothing.
    if (!stmt)
        return;
    switch (stmt->Kind) {
    case TStmtKind::Empty:
    case TStmtKind::Break:
    case TStmtKind::Continue:
        return;
    case TStmtKind::Compound:
        ResolveBlock(static_cast<TCompoundStmt&>(*stmt));
        return;
    case TStmtKind::Assign: {
        auto& s = static_cast<TAssignStmt&>(*stmt);
        ResolveTarget(s.Target);
        ResolveExpr(s.Value);
        return;
    }
    case TStmtKind::Call: {
        // A call statement keeps its call in the `Value` field and has no target.
        auto& s = static_cast<TAssignStmt&>(*stmt);
        ResolveExpr(s.Value);
        return;
    }
    case TStmtKind::If:
    case TStmtKind::While:
    case TStmtKind::Repeat: {
        auto& s = static_cast<TCondStmt&>(*stmt);
        ResolveExpr(s.Cond);
        ResolveStmt(s.Body);
        // Loops share the conditional statement type, and their `Else` is null.
        ResolveStmt(s.Else);
        return;
    }
    case TStmtKind::Case: {
        auto& s = static_cast<TCaseStmt&>(*stmt);
        ResolveExpr(s.Selector);
        for (auto& b : s.Branches) {
            for (std::size_t i = 0; i < b.Low.size(); ++i) {
                ResolveExpr(b.Low[i]);
                // `High` is null for a label that is a single value rather than a range.
                if (b.High[i])
                    ResolveExpr(b.High[i]);
            }
            ResolveStmt(b.Body);
        }
        ResolveStmt(s.Else);
        return;
    }
    case TStmtKind::For: {
        auto& s = static_cast<TForStmt&>(*stmt);
        auto& var = static_cast<TNameExpr&>(*s.Var);
        // The counter is bound as a target and must be a plain variable: a field, a with-member or
        // a constant is refused.
        if (!Lookup(var, true))
            Undeclared(var.Name, var.Pos);
        if (var.Bind != TBindKind::Local && var.Bind != TBindKind::Ref && var.Bind != TBindKind::Global)
            throw TCompileError("Illegal counter variable '" + var.Name + "'", var.Pos);
        ResolveExpr(s.From);
        ResolveExpr(s.To);
        ResolveStmt(s.Body);
        return;
    }
    case TStmtKind::With: {
        auto& s = static_cast<TWithStmt&>(*stmt);
        std::size_t before = Current().WithSlots.size();
        for (auto& o : s.Objects) {
            // Each object is resolved before its own slot is pushed, so in `with A, B do` the
            // expression `B` may name a member of `A`, but not the reverse. The slot holds the
            // object while the body runs.
            ResolveExpr(o);
            int slot = NewSlot(TScriptType{});
            s.Slots.push_back(slot);
            Current().WithSlots.push_back(slot);
        }
        ResolveStmt(s.Body);
        // Dropping back to the earlier size ends these with objects' scope before the statements
        // that follow.
        Current().WithSlots.resize(before);
        return;
    }
    case TStmtKind::TryExcept:
    case TStmtKind::TryFinally: {
        auto& s = static_cast<TTryStmt&>(*stmt);
        ResolveBlock(*s.Body);
        for (auto& h : s.Handlers) {
            std::string key = LowerAscii(h.ClassName);
            const TSymbol* sym = FState.Find(key);
            // A name that is known only as an ancestor leaves `h.Class` unset.
            if (sym && sym->Kind == TSymbolKind::Class)
                h.Class = sym->Class;
            else if (!FState.IsAncestorName(key))
                throw TCompileError("Undeclared identifier: '" + h.ClassName + "'", h.Pos);
            if (h.VarName.empty()) {
                ResolveStmt(h.Body);
                continue;
            }
            TScriptType type;
            type.Kind = TTypeKind::Object;
            h.Slot = NewSlot(type);
            std::string varKey = LowerAscii(h.VarName);
            auto& names = Current().Names;
            // Any same-named entry of this level is set aside while the handler body is resolved
            // and put back afterwards. The exception variable is therefore visible only inside its
            // handler. `extract` on a missing key returns an empty node, which is not restored.
            auto previous = names.extract(varKey);
            TLocalName local;
            local.Kind = TBindKind::Local;
            local.Slot = h.Slot;
            local.Type = type;
            names.emplace(varKey, local);
            ResolveStmt(h.Body);
            names.erase(varKey);
            if (!previous.empty())
                names.insert(std::move(previous));
        }
        if (s.Final)
            ResolveBlock(*s.Final);
        return;
    }
    case TStmtKind::Raise:
    case TStmtKind::Exit: {
        auto& s = static_cast<TValueStmt&>(*stmt);
        if (s.Value)
            ResolveExpr(s.Value);
        // `raise` without a value re-raises the exception being handled. An `exit` with a value
        // stores it in the function's result slot, with the function's result type.
        if (s.Kind == TStmtKind::Exit && s.Value) {
            TRoutine& r = *Current().Routine;
            if (!r.IsFunction)
                throw TCompileError("Exit with a value outside a function", s.Pos);
            s.ResultSlot = r.ResultSlot;
            s.ResultType = r.ResultType;
        }
        return;
    }
    }
}

void TResolver::ResolveTarget(TExprPtr& e) {
    if (e->Kind == TExprKind::Name) {
        auto& n = static_cast<TNameExpr&>(*e);
        // A target name is bound directly, not through `ResolveExpr`. A constant therefore stays a
        // name and fails the assignability check below instead of becoming a literal.
        BindName(n, true, Current().WithSlots.size());
    } else {
        ResolveExpr(e);
    }
    if (!Assignable(*e))
        throw TCompileError("Left side cannot be assigned to", e->Pos);
}

void TResolver::ResolveExpr(TExprPtr& e) {
    switch (e->Kind) {
    case TExprKind::Literal:
        return;
    case TExprKind::Name: {
        auto& n = static_cast<TNameExpr&>(*e);
        // Names bound earlier, for example by `Lookup` during call folding, are left as they are.
        if (n.Bind != TBindKind::Unresolved)
            return;
        BindName(n, false, Current().WithSlots.size());
        if (n.Bind == TBindKind::Const)
            e = std::make_unique<TLiteralExpr>(n.Pos, n.Value);
        return;
    }
    case TExprKind::Member:
        ResolveExpr(static_cast<TMemberExpr&>(*e).Object);
        return;
    case TExprKind::Index: {
        auto& x = static_cast<TIndexExpr&>(*e);
        ResolveExpr(x.Object);
        for (auto& i : x.Indices)
            ResolveExpr(i);
        return;
    }
    case TExprKind::Call:
        ResolveCall(static_cast<TCallExpr&>(*e));
        return;
    case TExprKind::Unary:
        ResolveExpr(static_cast<TUnaryExpr&>(*e).Operand);
        return;
    case TExprKind::Binary:
    case TExprKind::And:
    case TExprKind::Or:
    case TExprKind::In: {
        auto& b = static_cast<TBinaryExpr&>(*e);
        ResolveExpr(b.Left);
        ResolveExpr(b.Right);
        return;
    }
    case TExprKind::Is:
    case TExprKind::As: {
        auto& b = static_cast<TBinaryExpr&>(*e);
        ResolveExpr(b.Left);
        if (b.Right->Kind != TExprKind::Name)
            throw TCompileError("Class type expected", b.Right->Pos);
        auto& n = static_cast<TNameExpr&>(*b.Right);
        // The right side must name a class or an object type; any other name, or an unknown one,
        // is refused.
        if (!Lookup(n, false) ||
            (n.Bind != TBindKind::Class && !(n.Bind == TBindKind::Type && n.TypeInfo.Kind == TTypeKind::Object)))
            throw TCompileError("Class type expected", n.Pos);
        return;
    }
    case TExprKind::Set: {
        auto& s = static_cast<TSetExpr&>(*e);
        for (std::size_t i = 0; i < s.Low.size(); ++i) {
            ResolveExpr(s.Low[i]);
            if (s.High[i])
                ResolveExpr(s.High[i]);
        }
        return;
    }
    case TExprKind::Address: {
        auto& a = static_cast<TAddressExpr&>(*e);
        if (a.Target->Kind != TExprKind::Name)
            throw TCompileError("Procedure expected", a.Target->Pos);
        auto& n = static_cast<TNameExpr&>(*a.Target);
        if (!Lookup(n, false))
            Undeclared(n.Name, n.Pos);
        if (n.Bind != TBindKind::Routine)
            throw TCompileError("Procedure expected", n.Pos);
        // Routines nested in another routine, with a level above 1, cannot become procedure
        // values.
        if (n.Routine->Level > 1)
            throw TCompileError("A local procedure cannot be used as a procedure value", n.Pos);
        a.Routine = n.Routine;
        TProgramState* owner = &FState;
        bool isOwn = false;
        // The routine belongs to this program when some level binds its key to the same routine.
        // Otherwise `Find` reports the program state that defines it, and the value refers to that
        // state. The reference is held as a weak pointer, so the procedure value does not keep
        // that state alive.
        for (auto& level : FLevels) {
            auto it = level.Names.find(n.Key);
            if (it != level.Names.end() && it->second.Routine == n.Routine)
                isOwn = true;
        }
        if (!isOwn)
            FState.Find(n.Key, &owner);
        a.State = owner->weak_from_this();
        return;
    }
    }
}

} // namespace vorax
