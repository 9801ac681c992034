/*
 * Dispatches calls and builds routine activations. EvalCall picks a path by the resolved call
 * kind. Script routines go through CallScript, which evaluates arguments and finds storage for var
 * and out parameters, and then through Invoke, which guards depth and stack, fills the callee's
 * slots and runs its body. Native functions go through CallNative, while methods, `with`-bound
 * names, typecasts and procedure values each have their own path. CallWithValues enters a routine
 * from values that are already evaluated, and RunMain runs the program body in a frame that has no
 * outer frame.
 */
#include "script/interpreter.h"

#include "script/script_class.h"
#include "script/script_engine.h"

#include <memory>

#include <pthread.h>

namespace vorax {

namespace {

// kMaxCallDepth caps nested script calls. kInlineSlots is how many arguments or slots are kept in
// stack arrays before heap buffers are used.
constexpr int kMaxCallDepth = 1000;
constexpr int kInlineSlots = 8;

// The lowest address a call may reach on this thread's stack: a quarter of the stack stays free
// for the expressions and routines a call runs before the next call checks again.
std::uintptr_t StackFloor() {
    // Computed once per thread. If the thread's attributes cannot be read, the floor is 0 and only
    // the depth limit applies. For a stack of 8 MiB starting at address L, the floor is L plus 2
    // MiB.
    thread_local const std::uintptr_t floor = [] {
        pthread_attr_t attr;
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) != 0)
            return std::uintptr_t{0};
        pthread_attr_getstack(&attr, &low, &size);
        pthread_attr_destroy(&attr);
        return reinterpret_cast<std::uintptr_t>(low) + size / 4;
    }();
    return floor;
}

bool StackNearlyFull() {
    // The current frame address drops as calls nest on a stack that grows toward lower addresses,
    // so passing below the floor means the stack is three quarters full.
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < StackFloor();
}

} // namespace

void TInterpreter::Stop(TScriptPos pos) {
    // Tick reaches this whenever the run watch reports any reason to stop; the abort carries the
    // watch's message and the current position.
    throw TScriptAbort{FRun.Watch->Message(), pos};
}

void TInterpreter::EvalArgs(const std::vector<TExprPtr>& args, TFrame& frame, std::vector<TValue>& into) {
    // Arguments are evaluated left to right and appended to into.
    into.reserve(args.size());
    for (const auto& a : args)
        into.push_back(Eval(*a, frame));
}

TValue TInterpreter::EvalCall(const TCallExpr& call, TFrame& frame) {
    switch (call.Call) {
    case TCallKind::Routine:
        return CallScript(*call.Routine, call.Args, frame, call.Pos);
    case TCallKind::Native:
        return CallNative(*call.Native, call.Args, frame, call.Pos);
    case TCallKind::Method: {
        // The target is evaluated before the arguments. A method or class method is called, and an
        // indexed property is read with the arguments as indices. Otherwise the member's value is
        // read and, if it is a procedure whose program still exists, it is called with those
        // values.
        auto& m = static_cast<const TMemberExpr&>(*call.Callee);
        TValue target = Eval(*m.Object, frame);
        const TMember* member = FindMember(target, m.Name, m.Key, m.Cache, m.Pos, true);
        std::vector<TValue> args;
        EvalArgs(call.Args, frame, args);
        if (member->Kind == TMemberKind::Method || member->Kind == TMemberKind::ClassMethod)
            return CallMember(target, *member, m.Name, args, m.Pos);
        if (member->Kind == TMemberKind::IndexedProperty && member->GetIndexed)
            return member->GetIndexed(*target.Obj(), args);
        TValue value = GetMember(target, m.Name, m.Key, m.Cache, m.Pos);
        if (value.Kind() == TValue::Procedure) {
            const TProcedureRef& ref = value.Proc();
            auto state = ref.State.lock();
            if (!state || state->Retired)
                Fail(call.Pos, "The procedure's program no longer exists");
            return CallWithValues(*ref.Routine, args, call.Pos);
        }
        Fail(m.Pos, "'" + m.Name + "' is not a method");
    }
    case TCallKind::WithMethod:
        return CallBinding(static_cast<const TNameExpr&>(*call.Callee), call.Args, frame, call.Pos);
    case TCallKind::Typecast: {
        TValue v = Eval(*call.Args[0], frame);
        auto& n = static_cast<const TNameExpr&>(*call.Callee);
        // With a class, the value passes through unchanged. For ordinal kinds, a one-character
        // string first becomes its byte code and a Boolean becomes 0 or 1, so Integer('A') gives
        // 65 and Byte(True) gives 1.
        if (call.Class)
            return v;
        TTypeKind kind = n.TypeInfo.Kind;
        bool ordinal = kind == TTypeKind::Integer || kind == TTypeKind::Int64 || kind == TTypeKind::Cardinal ||
                       kind == TTypeKind::Byte || kind == TTypeKind::Word;
        if (ordinal && v.Kind() == TValue::String && v.Str().size() == 1)
            v = TValue(std::int64_t{static_cast<unsigned char>(v.Str()[0])});
        else if (ordinal && v.Kind() == TValue::Boolean)
            v = TValue(std::int64_t{v.Bool() ? 1 : 0});
        return Coerce(std::move(v), kind);
    }
    case TCallKind::Dynamic:
        return CallProcedureValue(Eval(*call.Callee, frame), call.Args, frame, call.Pos);
    case TCallKind::Unresolved:
        break;
    }
    Fail(call.Pos, "Call not resolved");
}

// A name called with arguments: inside `with` a method of the with object wins, else the name's
// ordinary binding.
TValue TInterpreter::CallBinding(const TNameExpr& n, const std::vector<TExprPtr>& args, TFrame& frame, TScriptPos pos) {
    switch (n.Bind) {
    case TBindKind::Routine: {
        std::size_t count = args.size();
        // A routine accepts from MinArgs up to its parameter count.
        if (count < n.Routine->MinArgs || count > n.Routine->Params.size())
            Fail(pos, "Wrong number of parameters for '" + n.Routine->Name + "'");
        return CallScript(*n.Routine, args, frame, pos);
    }
    case TBindKind::Native: {
        int count = static_cast<int>(args.size());
        // A negative MaxArgs means a native function has no upper limit on arguments.
        if (count < n.Native->MinArgs || (n.Native->MaxArgs >= 0 && count > n.Native->MaxArgs))
            Fail(pos, "Wrong number of parameters for '" + n.Native->Name + "'");
        return CallNative(*n.Native, args, frame, pos);
    }
    case TBindKind::WithMember: {
        const TValue& target = frame.Slots[n.Slot];
        // When the `with` object has the member, an indexed property is read with the arguments, a
        // call without arguments reads the member, and any other call invokes it. Otherwise the
        // call goes to the fallback binding.
        if (const TMember* m = FindMember(target, n.Name, n.Key, n.Cache, n.Pos, !n.Fallback)) {
            std::vector<TValue> values;
            EvalArgs(args, frame, values);
            if (m->Kind == TMemberKind::IndexedProperty && m->GetIndexed)
                return m->GetIndexed(*target.Obj(), values);
            if (args.empty())
                return GetMember(target, n.Name, n.Key, n.Cache, pos);
            return CallMember(target, *m, n.Name, values, pos);
        }
        return CallBinding(*n.Fallback, args, frame, pos);
    }
    default:
        // Any other binding used without arguments is just its value; with arguments, that value
        // must be a procedure.
        if (args.empty())
            return EvalName(n, frame);
        return CallProcedureValue(EvalName(n, frame), args, frame, pos);
    }
}

TValue TInterpreter::CallProcedureValue(const TValue& proc, const std::vector<TExprPtr>& args, TFrame& frame,
                                        TScriptPos pos) {
    if (proc.Kind() != TValue::Procedure)
        Fail(pos, "Procedure or function expected");
    // The program state is held weakly. A destroyed or retired program is refused before any
    // argument is evaluated.
    auto state = proc.Proc().State.lock();
    if (!state || state->Retired)
        Fail(pos, "The procedure's program no longer exists");
    std::vector<TValue> values;
    EvalArgs(args, frame, values);
    return CallWithValues(*proc.Proc().Routine, values, pos);
}

TValue TInterpreter::CallNative(const TNativeFunction& fn, const std::vector<TExprPtr>& args, TFrame& frame,
                                TScriptPos pos) {
    // Up to four arguments use a stack array; more use a heap vector.
    TValue inlineArgs[4];
    std::vector<TValue> heapArgs;
    TValue* values = inlineArgs;
    if (args.size() > 4) {
        heapArgs.resize(args.size());
        values = heapArgs.data();
    }
    // A lone local string argument (Length(s), Trim(s)) is lent to the routine instead of copied:
    // routines never see script locals, and nothing else is evaluated meanwhile.
    TValue* lent = nullptr;
    if (args.size() == 1 && !fn.VarMask && args[0]->Kind == TExprKind::Name) {
        auto& n = static_cast<const TNameExpr&>(*args[0]);
        if (n.Bind == TBindKind::Local) {
            TValue& slot = FrameAt(frame, n.Depth).Slots[n.Slot];
            if (slot.Kind() == TValue::String && slot.Str().size() > 15) { // short strings copy as cheaply
                lent = &slot;
                // The string is moved out of the local. TGiveBack moves it back in its destructor,
                // so the local is restored whether the routine returns or throws.
                values[0] = std::move(slot);
            }
        }
    }
    struct TGiveBack {
        TValue* Slot;
        TValue& Value;
        ~TGiveBack() {
            if (Slot)
                *Slot = std::move(Value);
        }
    } giveBack{lent, values[0]};
    // Without a lent argument, all arguments are evaluated left to right before the call.
    if (!lent)
        for (std::size_t i = 0; i < args.size(); ++i)
            values[i] = Eval(*args[i], frame);
    TCallContext context{FEngine};
    try {
        std::span<TValue> span(values, args.size());
        // Plain is used when set, otherwise Body. For var parameters, each argument whose bit is
        // set in VarMask is written back through Assign after the call; bits past the 32nd are
        // never examined.
        if (!fn.VarMask)
            return fn.Plain ? fn.Plain(context, span) : fn.Body(context, span);
        TValue result = fn.Plain ? fn.Plain(context, span) : fn.Body(context, span);
        for (std::size_t i = 0; i < args.size() && i < 32; ++i)
            if ((fn.VarMask >> i) & 1u)
                Assign(*args[i], std::move(values[i]), frame);
        return result;
    } catch (const TScriptRuntimeError& e) {
        // A runtime error from the native routine becomes a script exception object of the named
        // class, positioned at the call.
        throw TScriptThrow{FEngine.MakeException(e.ClassName, e.what()), pos};
    }
}

TValue TInterpreter::CallScript(const TRoutine& r, const std::vector<TExprPtr>& args, TFrame& frame, TScriptPos pos) {
    std::size_t count = r.Params.size();
    TValue inlineValues[kInlineSlots];
    TValue* inlineRefs[kInlineSlots];
    std::vector<TValue> heapValues;
    std::vector<TValue*> heapRefs;
    TValue* values = inlineValues;
    TValue** refs = inlineRefs;
    if (count > kInlineSlots) {
        heapValues.resize(count);
        heapRefs.resize(count);
        values = heapValues.data();
        refs = heapRefs.data();
    }
    // Var arguments without storage of their own (properties, characters) go through a
    // temporary that is stored back afterwards.
    std::vector<std::size_t> writeBack;
    // A var or out parameter takes its argument's address. An argument without one is evaluated
    // into the value slot, which then serves as the reference and is recorded for write-back.
    // Other parameters are evaluated, or take their default expression when the caller passed
    // fewer arguments.
    for (std::size_t i = 0; i < count; ++i) {
        const TParamDecl& p = r.Params[i];
        refs[i] = nullptr;
        if (p.Mode == TParamMode::Var || p.Mode == TParamMode::Out) {
            refs[i] = Address(*args[i], frame);
            if (!refs[i]) {
                values[i] = Eval(*args[i], frame);
                refs[i] = &values[i];
                writeBack.push_back(i);
            }
        } else {
            values[i] = i < args.size() ? Eval(*args[i], frame) : Eval(*p.Default, frame);
        }
    }
    TFrame* outer = nullptr;
    // A nested routine needs its enclosing routine's frame, found by walking out frame.Level -
    // (r.Level - 1) frames. A caller at level 3 calling a level-2 routine walks out 2 frames to
    // the level-1 frame; a level-1 routine gets no outer frame.
    if (r.Level > 1)
        outer = &FrameAt(frame, frame.Level - (r.Level - 1));
    TValue result;
    // The callee receives only the references of by-reference parameters, packed without gaps and
    // in parameter order.
    if (count <= kInlineSlots) {
        TValue* compactRefs[kInlineSlots];
        std::size_t k = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (refs[i] && !(r.Params[i].Mode == TParamMode::Value || r.Params[i].Mode == TParamMode::Const))
                compactRefs[k++] = refs[i];
        result = Invoke(r, std::span<TValue>(values, count), std::span<TValue*>(compactRefs, k), outer, pos);
    } else {
        std::vector<TValue*> compact;
        for (std::size_t i = 0; i < count; ++i)
            if (r.Params[i].Mode == TParamMode::Var || r.Params[i].Mode == TParamMode::Out)
                compact.push_back(refs[i]);
        result = Invoke(r, std::span<TValue>(values, count), compact, outer, pos);
    }
    // After the callee returns, each temporary is assigned back to its argument; a property passed
    // as var, for instance, gets its new value this way.
    for (std::size_t i : writeBack)
        Assign(*args[i], std::move(values[i]), frame);
    return result;
}

TValue TInterpreter::Invoke(const TRoutine& r, std::span<TValue> values, std::span<TValue*> refs, TFrame* outer,
                            TScriptPos pos) {
    // The depth counter is raised before the check and lowered again on refusal. After a
    // successful check, TDepthGuard lowers it however Invoke exits, including by exception.
    if (++FRun.CallDepth > kMaxCallDepth || StackNearlyFull()) {
        --FRun.CallDepth;
        throw TScriptAbort{"Stack overflow: calls nested deeper than " + std::to_string(FRun.CallDepth), pos};
    }
    struct TDepthGuard {
        TRunState& Run;
        ~TDepthGuard() { --Run.CallDepth; }
    } guard{FRun};
    // Each call gives the run watch a chance to stop the script.
    Tick(pos);
    TValue inlineSlots[kInlineSlots];
    std::unique_ptr<TValue[]> heapSlots;
    TValue* slots = inlineSlots;
    if (r.SlotCount > kInlineSlots) {
        heapSlots = std::make_unique<TValue[]>(static_cast<std::size_t>(r.SlotCount));
        slots = heapSlots.get();
    }
    // Value and const parameters are moved into their slots and converted to the declared
    // parameter type. The slots after the last parameter slot get their type's default value,
    // except Variant slots, which stay empty.
    int firstLocal = 0; // value parameters take the first slots
    for (std::size_t i = 0; i < r.Params.size(); ++i) {
        const TParamDecl& p = r.Params[i];
        if (p.Mode == TParamMode::Var || p.Mode == TParamMode::Out)
            continue;
        int slot = r.ParamIndex[i];
        slots[slot] = std::move(values[i]);
        CoerceInPlace(slots[slot], p.Type.Resolved.Kind);
        firstLocal = slot + 1;
    }
    for (int i = firstLocal; i < r.SlotCount; ++i)
        if (r.SlotTypes[static_cast<std::size_t>(i)].Kind != TTypeKind::Variant)
            slots[i] = DefaultValue(r.SlotTypes[static_cast<std::size_t>(i)]);
    // Refs points into the caller's packed reference array, which must outlive this call.
    TFrame frame{slots, refs.data(), outer, r.Level};
    // The caller's position is restored after the body, so later errors report the caller's
    // statement. If the body throws, the restore is skipped, and the conversion sees the callee's
    // position.
    TScriptPos callerPos = FRun.Pos;
    try {
        Exec(*r.Body, frame);
    } catch (const std::exception& e) {
        RaiseConverted(e); // while the position is still the callee's
    }
    FRun.Pos = callerPos;
    // Functions return their result slot; procedures return an empty value.
    return r.ResultSlot >= 0 ? std::move(slots[r.ResultSlot]) : TValue();
}

TInterpreter::TInterpreter(TScriptEngine& engine) : FEngine(engine), FRun(engine.RunState()) {}

TValue TInterpreter::CallWithValues(const TRoutine& r, std::span<TValue> args, TScriptPos pos) {
    // Only routines of level 0 or 1 can be entered here, because no enclosing frame exists.
    // Missing arguments take the default parameter's literal value. Var and out parameters refer
    // into the local values vector, so the callee's changes do not reach args.
    if (r.Level > 1)
        Fail(pos, "A local procedure cannot be called from outside");
    if (args.size() < r.MinArgs || args.size() > r.Params.size())
        Fail(pos, "Wrong number of parameters for '" + r.Name + "'");
    std::vector<TValue> values(r.Params.size());
    std::vector<TValue*> refs;
    for (std::size_t i = 0; i < r.Params.size(); ++i) {
        if (i < args.size())
            values[i] = args[i];
        else
            values[i] = static_cast<const TLiteralExpr&>(*r.Params[i].Default).Value;
        if (r.Params[i].Mode == TParamMode::Var || r.Params[i].Mode == TParamMode::Out)
            refs.push_back(&values[i]);
    }
    return Invoke(r, values, refs, nullptr, pos);
}

void TInterpreter::RunMain(const TRoutine& program) {
    // The main program's slots start as empty values, and its frame has no references and no outer
    // frame.
    std::vector<TValue> slots(static_cast<std::size_t>(program.SlotCount));
    TFrame frame{slots.data(), nullptr, nullptr, 0};
    Exec(*program.Body, frame);
}

} // namespace vorax
