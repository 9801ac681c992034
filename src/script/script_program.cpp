/*
 * Compiles and runs one script program whose state is chained to its parent's state for name
 * lookup. Compile scans, parses and resolves the source, then publishes the program's top-level
 * names into its own symbol table so that child programs can see them. Run and Call work only
 * after a successful Compile. Clearing or destroying a program marks its state retired instead of
 * freeing it, because procedure values and child states may still hold that state.
 */
#include "script/script_program.h"

#include "base/text.h"
#include "script/interpreter.h"
#include "script/parser.h"
#include "script/procedure_call.h"
#include "script/resolver.h"
#include "script/scanner.h"

namespace vorax {

TScriptProgram::TScriptProgram(TScriptEngine& engine) : TScriptScope(&engine), FParent(&engine) {
    FState->Parent = engine.State();
}

TScriptProgram::TScriptProgram(TScriptEngine& engine, TScriptProgram& parent)
    : TScriptScope(&engine), FParent(&parent) {
    FState->Parent = parent.State();
}

TScriptProgram::~TScriptProgram() {
    // The state may outlive this object through shared owners, so it is marked retired rather than
    // relied on to be freed.
    FState->Retired = true;
}

void TScriptProgram::Clear() {
    FState->Retired = true;
    // The program gets a fresh state; procedure values taken before Clear still point into the
    // retired one.
    FState = std::make_shared<TProgramState>();
    FState->Parent = FParent->State();
    FSource.clear();
    FCompiled = false;
    FError = {};
    FPublished.clear();
}

void TScriptProgram::SetParent(TScriptScope& parent) {
    FParent = &parent;
    FState->Parent = parent.State();
}

bool TScriptProgram::Compile() {
    FError = {};
    FCompiled = false;
    // Names published by the previous compile are removed first, so a name the new source no
    // longer declares disappears.
    for (const auto& key : FPublished)
        FState->Symbols.erase(key);
    FPublished.clear();
    // The program relinks to the parent's current state, which is a different object if the parent
    // was cleared since this program was linked.
    FState->Parent = FParent->State();
    try {
        TScanner scanner(FSource);
        TParser parser(scanner.Scan());
        std::unique_ptr<TRoutine> program = parser.ParseProgram();
        TResolver resolver(*FState);
        resolver.Resolve(*program);
        for (auto& [key, symbol] : resolver.Published()) {
            if (FState->Symbols.count(key))
                continue; // a host registration of the same name stays visible to child programs
            FState->Symbols.emplace(key, symbol);
            FPublished.push_back(key);
        }
        FState->Program = std::move(program);
    } catch (const TCompileError& e) {
        FError.Message = e.what();
        FError.Pos = e.Pos;
        return false;
    } catch (const TScriptRuntimeError& e) {
        FError.Message = e.what();
        return false;
    }
    FCompiled = true;
    return true;
}

bool TScriptProgram::Run() {
    FError = {};
    if (!FCompiled) {
        FError.Message = "The program is not compiled";
        return false;
    }
    // The lambda holds this extra reference, so the state and its compiled code stay alive even if
    // the run clears the program.
    auto keep = FState;
    return Engine().RunGuarded(FError, [&](TInterpreter& interpreter) { interpreter.RunMain(*keep->Program); });
}

bool TScriptProgram::Call(std::string_view name, std::vector<TValue> args, TValue* result) {
    FError = {};
    TValue procedure = ProcedureValue(name);
    if (procedure.Kind() != TValue::Procedure) {
        FError.Message = "Undeclared identifier: '" + std::string(name) + "'";
        return false;
    }
    return vorax::CallProcedure(Engine(), procedure, std::move(args), result, &FError);
}

TValue TScriptProgram::ProcedureValue(std::string_view name) const {
    if (!FCompiled)
        return TValue();
    std::string key = LowerAscii(name);
    // Only routines declared directly in the main program are found, and the name is compared in
    // lower case, as the resolver stores it.
    for (const auto& routine : FState->Program->Nested)
        if (routine->Key == key)
            return TValue(TProcedureRef{FState, routine.get()});
    return TValue();
}

} // namespace vorax
