#pragma once

#include "base/editor_context.h"
#include "script/run_state.h"
#include "script/run_watch.h"
#include "script/script_error.h"
#include "script/script_scope.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace vorax {

class TInterpreter;

// The global script context: the standard routines and classes, and what the host registers for
// every program. It holds all state of the language; nothing is global. Programs refer to it and
// must not outlive it.
class TScriptEngine : public TScriptScope {
public:
    // The dialog routines reach the context's port, Now/Date/Time its clock.
    explicit TScriptEngine(TEditorContext context = {});
    ~TScriptEngine() override;

    const TEditorContext& Context() const { return FContext; }

    // A running script that takes longer than this is stopped with a run-time error.
    void SetTimeBudget(std::chrono::milliseconds budget) { FBudget = budget; }
    std::chrono::milliseconds TimeBudget() const { return FBudget; }
    // A running script whose strings, arrays and lists need more than this is stopped with a run-time error.
    void SetMemoryBudget(std::size_t bytes) { FMemoryBudget = bytes; }
    std::size_t MemoryBudget() const { return FMemoryBudget; }

    // An exception object of a registered exception class (Exception when the name is unknown).
    TValue MakeException(std::string_view className, const std::string& message);

    TRunState& RunState() { return FRun; }
    // Runs script code within the time and memory budgets and turns every failure into `error`.
    bool RunGuarded(TScriptError& error, const std::function<void(TInterpreter&)>& body);
    std::mt19937& Random() { return FRandom; }

private:
    TEditorContext FContext;
    std::chrono::milliseconds FBudget{5000};
    std::size_t FMemoryBudget = kDefaultScriptMemory;
    TRunWatch FWatch;
    TRunState FRun;
    std::mt19937 FRandom;
};

} // namespace vorax
