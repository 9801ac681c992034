/*
 * Resolves call expressions. It checks argument counts, records in each call how it is dispatched
 * (routine, host function, method, typecast, with-member or dynamic) and resolves each argument
 * either as a value or, for var and out parameters, as an assignable target. A callee name is
 * bound first, so the kind of its binding picks the case. `High` and `Low` of an ordinal type are
 * folded here into a literal, because the bounds of a type are known before the program runs.
 */
#include "script/resolver.h"

#include <climits>

namespace vorax {

// A negative `max` means no upper limit; both errors are reported at the call's position.
void TResolver::CheckCount(const TCallExpr& call, const std::string& name, std::size_t min, int max) {
    std::size_t n = call.Args.size();
    if (n < min)
        throw TCompileError("Not enough actual parameters for '" + name + "'", call.Pos);
    if (max >= 0 && n > static_cast<std::size_t>(max))
        throw TCompileError("Too many actual parameters for '" + name + "'", call.Pos);
}

// Arguments of a known routine follow its parameter modes, and any argument past its parameters is
// a value. Without a routine, bit i of `varMask` marks argument i as by reference, so only the
// first 32 can be. For example, a mask of 2 makes only the second argument a target.
void TResolver::ResolveArgs(TCallExpr& call, const TRoutine* routine, std::uint32_t varMask) {
    for (std::size_t i = 0; i < call.Args.size(); ++i) {
        bool byRef = routine ? (i < routine->Params.size() && (routine->Params[i].Mode == TParamMode::Var ||
                                                               routine->Params[i].Mode == TParamMode::Out))
                             : (i < 32 && (varMask >> i) & 1u);
        if (byRef)
            ResolveTarget(call.Args[i]);
        else
            ResolveExpr(call.Args[i]);
    }
}

void TResolver::ResolveCall(TCallExpr& call) {
    // A callee that is not a plain name cannot be bound here, and every argument is passed by
    // value.
    if (call.Callee->Kind != TExprKind::Name) {
        if (call.Callee->Kind == TExprKind::Member) {
            call.Call = TCallKind::Method;
            // Only the object is resolved; the member itself is left to be found by name when the
            // call runs.
            ResolveExpr(static_cast<TMemberExpr&>(*call.Callee).Object);
        } else {
            call.Call = TCallKind::Dynamic;
            ResolveExpr(call.Callee);
        }
        ResolveArgs(call, nullptr, 0);
        return;
    }
    auto& n = static_cast<TNameExpr&>(*call.Callee);
    BindName(n, false, Current().WithSlots.size());
    // A with-member binding may hide a plain binding in its `Fallback` chain. The first non-with
    // binding in that chain is what the name means when no with object has the member.
    const TNameExpr* plain = &n;
    while (plain && plain->Bind == TBindKind::WithMember)
        plain = plain->Fallback.get();
    if (n.Bind == TBindKind::WithMember) {
        call.Call = TCallKind::WithMethod;
        // Which object has the member is only known at run time, so the argument modes come from
        // the routine or host function the name would otherwise mean.
        ResolveArgs(call, plain && plain->Bind == TBindKind::Routine ? plain->Routine : nullptr,
                    plain && plain->Bind == TBindKind::Native ? plain->Native->VarMask : 0);
        return;
    }
    switch (n.Bind) {
    case TBindKind::Routine:
        call.Call = TCallKind::Routine;
        call.Routine = n.Routine;
        // The upper limit is the number of declared parameters, and `MinArgs` allows defaulted
        // parameters to be left out.
        CheckCount(call, n.Routine->Name, n.Routine->MinArgs, static_cast<int>(n.Routine->Params.size()));
        ResolveArgs(call, n.Routine, 0);
        return;
    case TBindKind::Native: {
        call.Call = TCallKind::Native;
        call.Native = n.Native;
        CheckCount(call, n.Native->Name, static_cast<std::size_t>(n.Native->MinArgs), n.Native->MaxArgs);
        // High(Integer), Low(Byte): the bounds of a type are constants.
        if ((n.Key == "high" || n.Key == "low") && call.Args.size() == 1 && call.Args[0]->Kind == TExprKind::Name) {
            auto& arg = static_cast<TNameExpr&>(*call.Args[0]);
            // For example, `High(Word)` finds `Word` bound as a type and folds to 65535.
            if (Lookup(arg, false) && arg.Bind == TBindKind::Type) {
                bool high = n.Key == "high";
                std::int64_t value = 0;
                switch (arg.TypeInfo.Kind) {
                case TTypeKind::Integer:
                    value = high ? INT32_MAX : INT32_MIN;
                    break;
                case TTypeKind::Cardinal:
                    value = high ? UINT32_MAX : 0;
                    break;
                case TTypeKind::Int64:
                    value = high ? INT64_MAX : INT64_MIN;
                    break;
                case TTypeKind::Byte:
                    value = high ? 255 : 0;
                    break;
                case TTypeKind::Word:
                    value = high ? 65535 : 0;
                    break;
                case TTypeKind::Char:
                    value = high ? 255 : 0;
                    break;
                case TTypeKind::Boolean:
                    value = high ? 1 : 0;
                    break;
                default:
                    throw TCompileError("Ordinal type required", arg.Pos);
                }
                // The call becomes a typecast with no class whose single argument is the folded
                // literal. Boolean bounds keep the Boolean type, so `High(Boolean)` is 1 typed as
                // a Boolean, and every other kind yields an Int64.
                call.Call = TCallKind::Typecast;
                call.Class = nullptr;
                n.TypeInfo.Kind = arg.TypeInfo.Kind == TTypeKind::Boolean ? TTypeKind::Boolean : TTypeKind::Int64;
                // The position is copied first, because clearing the arguments destroys `arg`.
                TScriptPos pos = arg.Pos;
                call.Args.clear(); // frees `arg`
                call.Args.push_back(std::make_unique<TLiteralExpr>(pos, TValue(value)));
                return;
            }
            // `Lookup` has already bound the argument. Resetting it makes `ResolveExpr` bind it
            // again, because that skips names that are already bound. That second binding also
            // turns a constant into a literal.
            arg.Bind = TBindKind::Unresolved;
        }
        ResolveArgs(call, nullptr, n.Native->VarMask);
        return;
    }
    case TBindKind::Class:
    case TBindKind::Type:
        if (call.Args.size() != 1)
            throw TCompileError("Type cast takes one value", call.Pos);
        call.Call = TCallKind::Typecast;
        // `Class` comes from the name's binding, and it may belong to a class or a type binding.
        call.Class = n.Class;
        ResolveArgs(call, nullptr, 0);
        return;
    case TBindKind::Const:
        throw TCompileError("'" + n.Name + "' is not a routine", n.Pos);
    default:
        // Other names, such as variables, are treated as holding a value to call at run time.
        call.Call = TCallKind::Dynamic;
        ResolveArgs(call, nullptr, 0);
        return;
    }
}

} // namespace vorax
