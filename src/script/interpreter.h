#pragma once

#include "script/ast_statements.h"
#include "script/run_state.h"

#include <span>

namespace vorax {

class TScriptEngine;

enum class TFlow : std::uint8_t { Normal, Break, Continue, Exit };

// A routine's activation: value slots, references of var parameters, the enclosing routine's frame.
struct TFrame {
    TValue* Slots = nullptr;
    TValue** Refs = nullptr;
    TFrame* Outer = nullptr;
    int Level = 0;
};

// A script exception in flight: the exception object and where it was raised.
struct TScriptThrow {
    TValue Exception;
    TScriptPos Pos;
};

// Walks the resolved tree. Cheap to create; all lasting state is in the engine.
class TInterpreter {
public:
    explicit TInterpreter(TScriptEngine& engine);

    void RunMain(const TRoutine& program);
    // Calls a routine with argument values (var parameters get temporaries); returns the result.
    TValue CallWithValues(const TRoutine& routine, std::span<TValue> args, TScriptPos pos);

    TFlow Exec(const TStmt& stmt, TFrame& frame) {
        FRun.Pos = stmt.Pos;
        return ExecInner(stmt, frame);
    }

    // interpreter_expressions.cpp
    TValue Eval(const TExpr& expr, TFrame& frame);
    void Assign(const TExpr& target, TValue value, TFrame& frame);

private:
    TFlow ExecInner(const TStmt& stmt, TFrame& frame);
    TFlow ExecFor(const TForStmt& s, TFrame& frame);
    TFlow ExecTryExcept(const TTryStmt& s, TFrame& frame);
    TFlow ExecTryFinally(const TTryStmt& s, TFrame& frame);
    TFlow ExecCase(const TCaseStmt& s, TFrame& frame);
    // interpreter_append.cpp
    bool AppendInPlace(const TAssignStmt& a, TFrame& frame);

    TValue EvalOther(const TExpr& expr, TFrame& frame);
    // Literals and locals without a call.
    TValue EvalInline(const TExpr& e, TFrame& frame) {
        if (e.Kind == TExprKind::Literal)
            return static_cast<const TLiteralExpr&>(e).Value;
        if (e.Kind == TExprKind::Name && static_cast<const TNameExpr&>(e).Bind == TBindKind::Local) {
            auto& n = static_cast<const TNameExpr&>(e);
            return FrameAt(frame, n.Depth).Slots[n.Slot];
        }
        return Eval(e, frame);
    }
    // Turns an error thrown by a routine or a conversion into a script exception at the running statement.
    [[noreturn]] void RaiseConverted(const std::exception& e);
    TValue EvalName(const TNameExpr& n, TFrame& frame);
    TValue EvalCall(const TCallExpr& call, TFrame& frame);
    TValue EvalIndex(const TIndexExpr& x, TFrame& frame);
    TValue EvalBinary(const TBinaryExpr& b, TFrame& frame);
    TValue EvalIn(const TBinaryExpr& b, TFrame& frame);
    TValue EvalSet(const TSetExpr& s, TFrame& frame);
    // The stored value a name or an element designates, or null when it has no storage of its own.
    TValue* Address(const TExpr& expr, TFrame& frame);
    static TFrame& FrameAt(TFrame& frame, int depth) {
        TFrame* f = &frame;
        for (int i = 0; i < depth; ++i)
            f = f->Outer;
        return *f;
    }

    // interpreter_calls.cpp
    TValue CallScript(const TRoutine& routine, const std::vector<TExprPtr>& args, TFrame& frame, TScriptPos pos);
    TValue Invoke(const TRoutine& routine, std::span<TValue> values, std::span<TValue*> refs, TFrame* outer,
                  TScriptPos pos);
    TValue CallNative(const TNativeFunction& fn, const std::vector<TExprPtr>& args, TFrame& frame, TScriptPos pos);
    TValue CallBinding(const TNameExpr& name, const std::vector<TExprPtr>& args, TFrame& frame, TScriptPos pos);
    TValue CallProcedureValue(const TValue& proc, const std::vector<TExprPtr>& args, TFrame& frame, TScriptPos pos);
    void EvalArgs(const std::vector<TExprPtr>& args, TFrame& frame, std::vector<TValue>& into);
    void Tick(TScriptPos pos) {
        if (FRun.Watch->Reason() != TRunWatch::None)
            Stop(pos);
    }
    [[noreturn]] void Stop(TScriptPos pos);

    // interpreter_members.cpp
    const TMember* FindMember(const TValue& target, const std::string& name, const std::string& key,
                              TMemberCache& cache, TScriptPos pos, bool required);
    TValue GetMember(const TValue& target, const std::string& name, const std::string& key, TMemberCache& cache,
                     TScriptPos pos);
    void SetMember(const TValue& target, const std::string& name, const std::string& key, TMemberCache& cache,
                   const TValue& value, TScriptPos pos);
    TValue CallMember(const TValue& target, const TMember& member, const std::string& name, std::vector<TValue>& args,
                      TScriptPos pos);
    TValue IndexValue(const TValue& base, std::vector<TValue>& indices, TScriptPos pos);
    // Inside `with`: the object whose indexed property the bare name `n` names, and that property.
    std::pair<const TValue*, const TMember*> WithIndexedProperty(const TExpr& n, TFrame& frame);
    [[noreturn]] void Fail(TScriptPos pos, const std::string& message, const char* className = "Exception");

    TScriptEngine& FEngine;
    TRunState& FRun;
};

} // namespace vorax
