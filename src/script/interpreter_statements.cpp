/*
 * Executes statements for the interpreter. ExecInner dispatches on the statement kind and returns
 * a TFlow that tells enclosing blocks, loops and routines to go on, break, continue or exit. Loops
 * consume Break and Continue and pass Exit upward. Script exceptions travel as C++ TScriptThrow
 * objects, and RaiseConverted turns other std::exception types into script terms. FRun.Handling is
 * a stack of the exceptions whose handlers are running: ExecTryExcept pushes and pops it, and a
 * bare raise reads its top.
 */
#include "script/interpreter.h"

#include "script/script_class.h"
#include "script/script_engine.h"

namespace vorax {

// Host runtime errors keep their class name and message, and any other std::exception becomes a
// plain Exception with its what() text. Allocation and length failures turn into TScriptAbort.
// Each case uses FRun.Pos as the position.
void TInterpreter::RaiseConverted(const std::exception& e) {
    if (auto* r = dynamic_cast<const TScriptRuntimeError*>(&e))
        throw TScriptThrow{FEngine.MakeException(r->ClassName, r->what()), FRun.Pos};
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        throw TScriptAbort{"Out of memory", FRun.Pos};
    throw TScriptThrow{FEngine.MakeException("Exception", e.what()), FRun.Pos};
}

TFlow TInterpreter::ExecInner(const TStmt& s, TFrame& frame) {
    switch (s.Kind) {
    case TStmtKind::Empty:
        return TFlow::Normal;
    case TStmtKind::Compound:
        for (const auto& child : static_cast<const TCompoundStmt&>(s).Body) {
            // The first flow that is not Normal stops the block and is passed up unchanged.
            TFlow flow = Exec(*child, frame);
            if (flow != TFlow::Normal)
                return flow;
        }
        return TFlow::Normal;
    case TStmtKind::Assign: {
        auto& a = static_cast<const TAssignStmt&>(s);
        // AppendInPlace gets the first chance at the assignment. Only when it returns false is the
        // value evaluated and assigned normally.
        if (!AppendInPlace(a, frame))
            Assign(*a.Target, EvalInline(*a.Value, frame), frame);
        return TFlow::Normal;
    }
    case TStmtKind::Call:
        // A call statement keeps its expression in the assign node's Value field, and the result
        // is discarded.
        Eval(*static_cast<const TAssignStmt&>(s).Value, frame);
        return TFlow::Normal;
    case TStmtKind::If: {
        auto& c = static_cast<const TCondStmt&>(s);
        TValue cond = Eval(*c.Cond, frame);
        // Boolean values are read directly, and any other kind is converted through AsBoolean.
        bool yes = cond.Kind() == TValue::Boolean ? cond.Bool() : cond.AsBoolean();
        const TStmt* branch = yes ? c.Body.get() : c.Else.get();
        return branch ? Exec(*branch, frame) : TFlow::Normal;
    }
    case TStmtKind::While: {
        auto& c = static_cast<const TCondStmt&>(s);
        for (;;) {
            // Tick runs once per iteration, before the condition is tested.
            Tick(s.Pos);
            TValue cond = Eval(*c.Cond, frame);
            if (!(cond.Kind() == TValue::Boolean ? cond.Bool() : cond.AsBoolean()))
                return TFlow::Normal;
            // Continue is treated like Normal, so the condition is tested again.
            TFlow flow = c.Body ? Exec(*c.Body, frame) : TFlow::Normal;
            if (flow == TFlow::Break)
                return TFlow::Normal;
            if (flow == TFlow::Exit)
                return flow;
        }
    }
    case TStmtKind::Repeat: {
        auto& c = static_cast<const TCondStmt&>(s);
        for (;;) {
            Tick(s.Pos);
            // The body runs at least once, and the loop ends when the condition becomes true.
            // Continue goes straight to the condition test.
            TFlow flow = Exec(*c.Body, frame);
            if (flow == TFlow::Break)
                return TFlow::Normal;
            if (flow == TFlow::Exit)
                return flow;
            TValue cond = Eval(*c.Cond, frame);
            if (cond.Kind() == TValue::Boolean ? cond.Bool() : cond.AsBoolean())
                return TFlow::Normal;
        }
    }
    case TStmtKind::For:
        return ExecFor(static_cast<const TForStmt&>(s), frame);
    case TStmtKind::Case:
        return ExecCase(static_cast<const TCaseStmt&>(s), frame);
    case TStmtKind::With: {
        auto& w = static_cast<const TWithStmt&>(s);
        for (std::size_t i = 0; i < w.Objects.size(); ++i) {
            // Each with-object is evaluated once, in order, and stored in its slot, where names
            // bound as WithMember read it later. A nil object passes this kind check.
            TValue object = Eval(*w.Objects[i], frame);
            if (object.Kind() != TValue::Object && object.Kind() != TValue::Class)
                Fail(w.Objects[i]->Pos, "Record, object or class type required");
            frame.Slots[w.Slots[i]] = std::move(object);
        }
        return w.Body ? Exec(*w.Body, frame) : TFlow::Normal;
    }
    case TStmtKind::TryExcept:
        return ExecTryExcept(static_cast<const TTryStmt&>(s), frame);
    case TStmtKind::TryFinally:
        return ExecTryFinally(static_cast<const TTryStmt&>(s), frame);
    case TStmtKind::Raise: {
        auto& r = static_cast<const TValueStmt&>(s);
        if (!r.Value) {
            // A bare raise re-throws the innermost exception being handled, with the position of
            // the raise.
            if (FRun.Handling.empty())
                Fail(s.Pos, "Re-raising an exception is only allowed in an exception handler");
            throw TScriptThrow{FRun.Handling.back(), s.Pos};
        }
        TValue e = Eval(*r.Value, frame);
        // A nil object or a value that is not an object is wrapped in a new Exception whose
        // message is the value as text.
        if (e.Kind() == TValue::Object && e.Obj())
            throw TScriptThrow{std::move(e), s.Pos};
        throw TScriptThrow{FEngine.MakeException("Exception", e.AsString()), s.Pos};
    }
    case TStmtKind::Exit: {
        auto& x = static_cast<const TValueStmt&>(s);
        // Exit with a value stores the coerced value in the result slot before leaving.
        if (x.Value)
            frame.Slots[x.ResultSlot] = Coerce(Eval(*x.Value, frame), x.ResultType);
        return TFlow::Exit;
    }
    case TStmtKind::Break:
        return TFlow::Break;
    case TStmtKind::Continue:
        return TFlow::Continue;
    }
    return TFlow::Normal;
}

// Both bounds are evaluated once, before the loop starts, so changing them inside the body does
// not change the number of iterations.
TFlow TInterpreter::ExecFor(const TForStmt& s, TFrame& frame) {
    auto& var = static_cast<const TNameExpr&>(*s.Var);
    TValue from = Eval(*s.From, frame);
    TValue to = Eval(*s.To, frame);
    bool chars = var.Type == TTypeKind::Char;
    // A one-character string maps to its byte value, and a boolean maps to 0 or 1. For example,
    // for c := 'a' to 'c' runs with ordinals 97 to 99.
    auto ordinal = [&](const TValue& v) -> std::int64_t {
        if (v.Kind() == TValue::String && v.Str().size() == 1)
            return static_cast<unsigned char>(v.Str()[0]);
        if (v.Kind() == TValue::Boolean)
            return v.Bool() ? 1 : 0;
        return v.AsInteger();
    };
    std::int64_t first = ordinal(from), last = ordinal(to);
    // An empty range runs the body zero times and leaves the loop variable unassigned.
    if (s.Down ? first < last : first > last)
        return TFlow::Normal;
    TValue* slot = Address(var, frame);
    // The end test comes after the body, so the counter never steps past last and a bound at the
    // int64 limit cannot overflow. For example, 1 to 3 runs with 1, 2 and 3, then stops when i
    // equals 3.
    for (std::int64_t i = first;; s.Down ? --i : ++i) {
        Tick(s.Pos);
        if (chars)
            *slot = TValue(std::string(1, static_cast<char>(i)));
        else
            *slot = TValue(i);
        TFlow flow = s.Body ? Exec(*s.Body, frame) : TFlow::Normal;
        if (flow == TFlow::Break)
            break;
        if (flow == TFlow::Exit)
            return flow;
        if (i == last)
            break;
    }
    return TFlow::Normal;
}

TFlow TInterpreter::ExecCase(const TCaseStmt& s, TFrame& frame) {
    // The selector is evaluated once. Labels are evaluated lazily, in order, and the first hit
    // runs its branch, so later labels are never evaluated.
    TValue selector = Eval(*s.Selector, frame);
    for (const auto& branch : s.Branches) {
        for (std::size_t i = 0; i < branch.Low.size(); ++i) {
            TValue low = Eval(*branch.Low[i], frame);
            bool hit;
            if (branch.High[i]) {
                TValue high = Eval(*branch.High[i], frame);
                // A range label matches when low <= selector <= high under the script's own
                // comparison.
                hit = ApplyBinary(TBinaryOp::Le, low, selector).Bool() &&
                      ApplyBinary(TBinaryOp::Le, selector, high).Bool();
            } else {
                hit = ValuesEqual(selector, low);
            }
            if (hit)
                return branch.Body ? Exec(*branch.Body, frame) : TFlow::Normal;
        }
    }
    return s.Else ? Exec(*s.Else, frame) : TFlow::Normal;
}

TFlow TInterpreter::ExecTryExcept(const TTryStmt& s, TFrame& frame) {
    TValue exception;
    TScriptPos where;
    try {
        // Standard exceptions escaping the body pass through RaiseConverted. The outer catch
        // captures any TScriptThrow together with its position.
        try {
            // On normal completion the body's flow is returned and no handler runs.
            return Exec(*s.Body, frame);
        } catch (const std::exception& e) {
            RaiseConverted(e);
        }
    } catch (TScriptThrow& thrown) {
        exception = std::move(thrown.Exception);
        where = thrown.Pos;
    }
    // The exception stays on the stack while its handler runs, so a bare raise inside the handler
    // re-raises it. TPop's destructor pops it even when the handler throws or exits.
    FRun.Handling.push_back(exception);
    struct TPop {
        TRunState& Run;
        ~TPop() { Run.Handling.pop_back(); }
    } pop{FRun};
    if (!s.HasHandlers)
        return Exec(*s.Final, frame);
    const TScriptClass* cls =
        exception.Kind() == TValue::Object && exception.Obj() ? exception.Obj()->Class() : nullptr;
    for (const auto& h : s.Handlers) {
        // A handler matches by its resolved class pointer if it has one, otherwise by class name.
        // The first match wins, and an exception that is not an object matches no handler.
        bool matches = cls && (h.Class ? cls->InheritsFrom(h.Class) : cls->InheritsFrom(h.ClassName));
        if (!matches)
            continue;
        if (h.Slot >= 0)
            frame.Slots[h.Slot] = exception;
        return h.Body ? Exec(*h.Body, frame) : TFlow::Normal;
    }
    if (s.Final)
        return Exec(*s.Final, frame);
    // With no matching handler and no else part, the exception is re-thrown with its original
    // position.
    throw TScriptThrow{exception, where};
}

TFlow TInterpreter::ExecTryFinally(const TTryStmt& s, TFrame& frame) {
    TFlow flow;
    try {
        // On any exception the finally block runs and the same exception is re-thrown. If the
        // finally block throws during this, its exception replaces the first.
        flow = Exec(*s.Body, frame);
    } catch (...) {
        Exec(*s.Final, frame);
        throw;
    }
    TFlow after = Exec(*s.Final, frame);
    // A flow from the finally block that is not Normal overrides the body's flow. For example, an
    // Exit in finally wins over a Break in the body.
    return after != TFlow::Normal ? after : flow;
}

} // namespace vorax
