/*
 * Checks that a value is a procedure whose defining program still exists and is not retired, then
 * calls its routine through the engine's RunGuarded, reporting failure in the error record instead
 * of throwing.
 */
#include "script/procedure_call.h"

#include "script/interpreter.h"
#include "script/script_engine.h"

namespace vorax {

bool CallProcedure(TScriptEngine& engine, const TValue& procedure, std::vector<TValue> args, TValue* result,
                   TScriptError* error) {
    TScriptError local;
    TScriptError& err = error ? *error : local;
    err = {};
    if (procedure.Kind() != TValue::Procedure) {
        err.Message = "Not a procedure";
        return false;
    }
    // The locked pointer keeps the program state alive until the call returns.
    auto state = procedure.Proc().State.lock();
    if (!state || state->Retired) {
        err.Message = "The procedure's program no longer exists";
        return false;
    }
    return engine.RunGuarded(err, [&](TInterpreter& interpreter) {
        TValue value = interpreter.CallWithValues(*procedure.Proc().Routine, args, procedure.Proc().Routine->Pos);
        if (result)
            *result = std::move(value);
    });
}

} // namespace vorax
