#pragma once

#include <vector>

#include "script/script_error.h"
#include "script/value.h"

namespace vorax {

class TScriptEngine;

// Calls a procedure value (`@Proc`, an event's handler) within the engine's budgets. Never throws:
// false and `error` on failure, also when the program that defined the procedure is gone.
bool CallProcedure(TScriptEngine& engine, const TValue& procedure, std::vector<TValue> args, TValue* result = nullptr,
                   TScriptError* error = nullptr);

} // namespace vorax
