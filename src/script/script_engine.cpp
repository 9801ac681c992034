/*
 * Sets up the global script context by registering the standard classes and routines, builds
 * exception objects from registered classes, and runs script bodies under the time and memory
 * watch. RunGuarded can be entered again while a run is active; only the outermost entry starts
 * and stops the watch and resets the call depth.
 */
#include "script/script_engine.h"

#include "script/interpreter.h"
#include "script/standard_library.h"

namespace vorax {

TScriptEngine::TScriptEngine(TEditorContext context)
    : TScriptScope(this), FContext(std::move(context)), FRandom(std::random_device{}()) {
    RegisterObjectClasses(*this);
    RegisterStringRoutines(*this);
    RegisterNumberRoutines(*this);
    RegisterDateRoutines(*this);
    RegisterDialogRoutines(*this);
}

TScriptEngine::~TScriptEngine() = default;

TValue TScriptEngine::MakeException(std::string_view className, const std::string& message) {
    const TScriptClass* cls = FindClass(className);
    // A name that is unknown, or that names a class outside the Exception line, falls back to
    // Exception itself.
    if (!cls || !cls->InheritsFrom("Exception"))
        cls = FindClass("Exception");
    auto e = std::make_shared<TExceptionObject>(cls);
    e->Message = message;
    return TValue(TObjectRef(std::move(e)));
}

bool TScriptEngine::RunGuarded(TScriptError& error, const std::function<void(TInterpreter&)>& body) {
    // Only the outermost entry starts the watch with the current budgets; a nested entry shares
    // the watch and call depth that are already running.
    if (FRun.EntryDepth++ == 0) {
        FWatch.Start(FBudget, FMemoryBudget);
        FRun.Watch = &FWatch;
        FRun.CallDepth = 0;
    }
    // The destructor runs on every exit, including a thrown one, so the watch stops when the
    // outermost entry leaves.
    struct TLeave {
        TRunState& Run;
        TRunWatch& Watch;
        ~TLeave() {
            if (--Run.EntryDepth == 0)
                Watch.Stop();
        }
    } leave{FRun, FWatch};
    TCurrentRunWatch current(&FWatch);
    TInterpreter interpreter(*this);
    try {
        body(interpreter);
        return true;
    } catch (const TScriptThrow& thrown) {
        error.Message = ExceptionMessage(thrown.Exception);
        error.Pos = thrown.Pos;
    } catch (const TScriptAbort& abort) {
        error.Message = abort.Message;
        error.Pos = abort.Pos.Line > 0 ? abort.Pos : FRun.Pos;
    } catch (const std::bad_alloc&) {
        error.Message = "Out of memory";
        error.Pos = FRun.Pos;
    } catch (const std::exception& e) {
        error.Message = e.what();
        error.Pos = FRun.Pos;
    }
    // A failure must leave a non-empty message, because TScriptError::Failed tests only for an
    // empty message.
    if (error.Message.empty())
        error.Message = "Exception";
    return false;
}

} // namespace vorax
