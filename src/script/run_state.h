#pragma once

#include <vector>

#include "script/run_watch.h"
#include "script/script_error.h"
#include "script/value.h"

namespace vorax {

// State of the script that is running (shared by nested calls from host code back into scripts).
struct TRunState {
    int EntryDepth = 0;
    int CallDepth = 0;
    // Raises its flag when the run passes its time or memory budget.
    const TRunWatch* Watch = nullptr;
    // The statement running now: where an error of a routine or a conversion is reported.
    TScriptPos Pos;
    // Exceptions being handled, innermost last, for `raise;`.
    std::vector<TValue> Handling;
};

} // namespace vorax
