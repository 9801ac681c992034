/*
 * Evaluates expression nodes to values. Eval handles the common kinds directly, namely literals,
 * locals and globals, binary operators and calls, and passes everything else to EvalOther; names
 * with other bindings go through EvalName. Integer addition, subtraction, multiplication and
 * negation wrap on overflow by using unsigned arithmetic, and string concatenation appends in
 * place. Other operand combinations go to ApplyBinary. Set constructors become zero-based arrays,
 * and `in` tests against a constructor element by element or against an evaluated array.
 */
#include "script/interpreter.h"

#include "script/run_watch.h"
#include "script/script_class.h"

namespace vorax {

namespace {

bool IsInt(const TValue& v) {
    return v.Kind() == TValue::Integer;
}

// Reinterpreting the unsigned result gives two's-complement wraparound: the int64 maximum plus 1
// becomes the int64 minimum instead of undefined behaviour.
std::int64_t Wrap(std::uint64_t v) {
    return static_cast<std::int64_t>(v);
}

} // namespace

TValue TInterpreter::Eval(const TExpr& e, TFrame& frame) {
    // The frequent kinds stay here so that this function stays small; the rest is in EvalOther.
    switch (e.Kind) {
    case TExprKind::Literal:
        return static_cast<const TLiteralExpr&>(e).Value;
    case TExprKind::Name: {
        auto& n = static_cast<const TNameExpr&>(e);
        if (n.Bind == TBindKind::Local)
            return FrameAt(frame, n.Depth).Slots[n.Slot];
        if (n.Bind == TBindKind::Global)
            return *n.Global;
        return EvalName(n, frame);
    }
    case TExprKind::Binary:
        return EvalBinary(static_cast<const TBinaryExpr&>(e), frame);
    case TExprKind::Call:
        return EvalCall(static_cast<const TCallExpr&>(e), frame);
    default:
        return EvalOther(e, frame);
    }
}

// Repeats the Literal, Name and Binary cases of Eval, so it gives the same result for any kind.
TValue TInterpreter::EvalOther(const TExpr& e, TFrame& frame) {
    switch (e.Kind) {
    case TExprKind::Literal:
        return static_cast<const TLiteralExpr&>(e).Value;
    case TExprKind::Name: {
        auto& n = static_cast<const TNameExpr&>(e);
        switch (n.Bind) {
        case TBindKind::Local:
            return FrameAt(frame, n.Depth).Slots[n.Slot];
        case TBindKind::Global:
            return *n.Global;
        default:
            return EvalName(n, frame);
        }
    }
    case TExprKind::Member: {
        auto& m = static_cast<const TMemberExpr&>(e);
        return GetMember(Eval(*m.Object, frame), m.Name, m.Key, m.Cache, m.Pos);
    }
    case TExprKind::Index:
        return EvalIndex(static_cast<const TIndexExpr&>(e), frame);
    case TExprKind::Call:
        return EvalCall(static_cast<const TCallExpr&>(e), frame);
    case TExprKind::Unary: {
        auto& u = static_cast<const TUnaryExpr&>(e);
        TValue v = Eval(*u.Operand, frame);
        if (u.Op == TTok::Minus)
            return IsInt(v) ? TValue(Wrap(0 - static_cast<std::uint64_t>(v.Int()))) : Negate(v);
        return LogicalNot(v);
    }
    case TExprKind::Binary:
        return EvalBinary(static_cast<const TBinaryExpr&>(e), frame);
    case TExprKind::And:
    case TExprKind::Or: {
        auto& b = static_cast<const TBinaryExpr&>(e);
        TValue left = Eval(*b.Left, frame);
        // With a Boolean left side, `and`/`or` short-circuit: False and X returns False without
        // evaluating X, and a non-Boolean right side is converted with AsBoolean. With any other
        // left side, both sides are evaluated and ApplyBinary decides.
        if (left.Kind() == TValue::Boolean) {
            bool l = left.Bool();
            if (e.Kind == TExprKind::And ? !l : l)
                return left;
            TValue right = Eval(*b.Right, frame);
            if (right.Kind() == TValue::Boolean)
                return right;
            return TValue(right.AsBoolean());
        }
        return ApplyBinary(b.Op, left, Eval(*b.Right, frame));
    }
    case TExprKind::In:
        return EvalIn(static_cast<const TBinaryExpr&>(e), frame);
    case TExprKind::Is:
    case TExprKind::As: {
        auto& b = static_cast<const TBinaryExpr&>(e);
        TValue v = Eval(*b.Left, frame);
        auto& n = static_cast<const TNameExpr&>(*b.Right);
        const TScriptClass* cls = v.Kind() == TValue::Object && v.Obj() ? v.Obj()->Class() : nullptr;
        // A resolved class is matched by inheritance from that class, otherwise by name. `is`
        // gives False for non-objects and nil, while `as` passes nil through, fails with
        // EInvalidCast on any other mismatch and otherwise returns the value unchanged.
        bool matches = cls && (n.Class ? cls->InheritsFrom(n.Class) : cls->InheritsFrom(n.Name));
        if (e.Kind == TExprKind::Is)
            return TValue(matches);
        if (!matches && !(v.Kind() == TValue::Object && !v.Obj()))
            Fail(e.Pos, "Invalid class typecast", "EInvalidCast");
        return v;
    }
    case TExprKind::Set:
        return EvalSet(static_cast<const TSetExpr&>(e), frame);
    case TExprKind::Address: {
        auto& a = static_cast<const TAddressExpr&>(e);
        // The reference pairs the program state with the routine, so a later call can refuse it
        // once that program is retired.
        return TValue(TProcedureRef{a.State, a.Routine});
    }
    }
    // Kinds not handled above yield an empty value.
    return TValue();
}

TValue TInterpreter::EvalName(const TNameExpr& n, TFrame& frame) {
    switch (n.Bind) {
    case TBindKind::Local:
        return FrameAt(frame, n.Depth).Slots[n.Slot];
    case TBindKind::Ref:
        return *FrameAt(frame, n.Depth).Refs[n.Slot];
    case TBindKind::Global:
        return *n.Global;
    case TBindKind::Const:
        return n.Value;
    case TBindKind::Routine:
    // A routine or native name used without parentheses is called with no arguments.
    case TBindKind::Native: {
        static const std::vector<TExprPtr> kNoArgs;
        return CallBinding(n, kNoArgs, frame, n.Pos);
    }
    case TBindKind::Class:
        return TValue(TClassRef{n.Class});
    case TBindKind::WithMember: {
        const TValue& target = frame.Slots[n.Slot];
        // The `with` object's member wins when present; otherwise the fallback binding is
        // evaluated.
        if (FindMember(target, n.Name, n.Key, n.Cache, n.Pos, !n.Fallback))
            return GetMember(target, n.Name, n.Key, n.Cache, n.Pos);
        return EvalName(*n.Fallback, frame);
    }
    case TBindKind::Type:
    case TBindKind::Unresolved:
        break;
    }
    // Type names and unresolved names cannot be evaluated as values.
    Fail(n.Pos, "Expression expected instead of type '" + n.Name + "'");
}

TValue TInterpreter::EvalBinary(const TBinaryExpr& b, TFrame& frame) {
    // Both operands are evaluated, left first, before any operator is applied.
    TValue left = EvalInline(*b.Left, frame);
    TValue right = EvalInline(*b.Right, frame);
    if (IsInt(left) && IsInt(right)) {
        std::int64_t x = left.Int(), y = right.Int();
        switch (b.Op) {
        case TBinaryOp::Add:
            return TValue(Wrap(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y)));
        case TBinaryOp::Sub:
            return TValue(Wrap(static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)));
        case TBinaryOp::Mul:
            return TValue(Wrap(static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y)));
        case TBinaryOp::Eq:
            return TValue(x == y);
        case TBinaryOp::Ne:
            return TValue(x != y);
        case TBinaryOp::Lt:
            return TValue(x < y);
        case TBinaryOp::Le:
            return TValue(x <= y);
        case TBinaryOp::Gt:
            return TValue(x > y);
        case TBinaryOp::Ge:
            return TValue(x >= y);
        case TBinaryOp::Mod:
            // Mod and div are computed inline only for positive divisors; zero or negative
            // divisors go to ApplyBinary.
            if (y > 0)
                return TValue(x % y);
            break;
        case TBinaryOp::IntDiv:
            if (y > 0)
                return TValue(x / y);
            break;
        default:
            break;
        }
    } else if (b.Op == TBinaryOp::Add && left.Kind() == TValue::String && right.Kind() == TValue::String) {
        // Memory is reserved for the growth, then right is appended to the left operand's value:
        // 'ab' + 'cd' returns 'abcd'.
        ReserveScriptMemory(right.Str().size());
        left.Str() += right.Str();
        return left;
    }
    return ApplyBinary(b.Op, left, right);
}

TValue TInterpreter::EvalIn(const TBinaryExpr& b, TFrame& frame) {
    TValue v = Eval(*b.Left, frame);
    if (b.Right->Kind == TExprKind::Set) {
        auto& s = static_cast<const TSetExpr&>(*b.Right);
        // A set constructor on the right is never built into an array. Elements are tested in
        // order and the first match stops evaluation, so later elements are not evaluated; a range
        // lo..hi matches when lo <= v and v <= hi.
        for (std::size_t i = 0; i < s.Low.size(); ++i) {
            TValue low = Eval(*s.Low[i], frame);
            if (!s.High[i]) {
                if (ValuesEqual(v, low))
                    return TValue(true);
                continue;
            }
            TValue high = Eval(*s.High[i], frame);
            if (ApplyBinary(TBinaryOp::Le, low, v).Bool() && ApplyBinary(TBinaryOp::Le, v, high).Bool())
                return TValue(true);
        }
        return TValue(false);
    }
    TValue set = Eval(*b.Right, frame);
    // Any other right side must evaluate to an array, which is searched element by element.
    if (set.Kind() != TValue::Array)
        Fail(b.Pos, "Set expected after 'in'");
    for (const TValue& item : set.Arr()->Items)
        if (ValuesEqual(v, item))
            return TValue(true);
    return TValue(false);
}

TValue TInterpreter::EvalSet(const TSetExpr& s, TFrame& frame) {
    std::vector<TValue> items;
    for (std::size_t i = 0; i < s.Low.size(); ++i) {
        TValue low = Eval(*s.Low[i], frame);
        if (!s.High[i]) {
            items.push_back(std::move(low));
            continue;
        }
        TValue high = Eval(*s.High[i], frame);
        // A range is expanded over the byte codes of the first characters when its low bound is a
        // string, and over integers otherwise. For 'a'..'c', three one-character strings are
        // added. A range spanning more than 4096 steps fails, and an empty or reversed range adds
        // nothing.
        bool chars = low.Kind() == TValue::String;
        std::int64_t from =
            chars ? static_cast<unsigned char>(low.AsString().empty() ? 0 : low.Str()[0]) : low.AsInteger();
        std::int64_t to =
            chars ? static_cast<unsigned char>(high.AsString().empty() ? 0 : high.Str()[0]) : high.AsInteger();
        if (to - from > 4096)
            Fail(s.Pos, "Set range too large");
        for (std::int64_t c = from; c <= to; ++c)
            items.push_back(chars ? TValue(std::string(1, static_cast<char>(c))) : TValue(c));
    }
    return MakeArray(0, std::move(items));
}

TValue TInterpreter::EvalIndex(const TIndexExpr& x, TFrame& frame) {
    std::vector<TValue> indices;
    EvalArgs(x.Indices, frame, indices);
    // For a member, an indexed property takes all the indices; any other member's value is
    // indexed.
    if (x.Object->Kind == TExprKind::Member) {
        auto& m = static_cast<const TMemberExpr&>(*x.Object);
        TValue target = Eval(*m.Object, frame);
        const TMember* member = FindMember(target, m.Name, m.Key, m.Cache, m.Pos, true);
        if (member->Kind == TMemberKind::IndexedProperty) {
            if (!member->GetIndexed)
                Fail(m.Pos, "Property '" + m.Name + "' cannot be read");
            return member->GetIndexed(*target.Obj(), indices);
        }
        return IndexValue(GetMember(target, m.Name, m.Key, m.Cache, m.Pos), indices, x.Pos);
    }
    if (auto [target, member] = WithIndexedProperty(*x.Object, frame); member) {
        if (!member->GetIndexed)
            Fail(x.Pos, "Property '" + member->Name + "' cannot be read");
        return member->GetIndexed(*target->Obj(), indices);
    }
    // A stored container is passed by reference to IndexValue; any other object expression is
    // evaluated first.
    if (const TValue* stored = Address(*x.Object, frame))
        return IndexValue(*stored, indices, x.Pos);
    return IndexValue(Eval(*x.Object, frame), indices, x.Pos);
}

} // namespace vorax
