#pragma once

#include "script/script_engine.h"

#include <string>
#include <vector>

namespace vorax {

// One script program: host registrations, source, compiled code and globals. Names resolve in
// the program, then in its parent program, then in the global context.
class TScriptProgram : public TScriptScope {
public:
    explicit TScriptProgram(TScriptEngine& engine);
    TScriptProgram(TScriptEngine& engine, TScriptProgram& parent);
    ~TScriptProgram() override;

    // Forgets source, compiled code and registrations; the parent stays.
    void Clear();
    void SetParent(TScriptScope& parent);
    // GBK text.
    void SetSource(std::string source) { FSource = std::move(source); }
    const std::string& Source() const { return FSource; }

    // Compiles the source; on failure Error() has the message and position of the first error.
    bool Compile();
    bool Compiled() const { return FCompiled; }
    // Runs the main block.
    bool Run();
    // Calls a routine of the program by name.
    bool Call(std::string_view name, std::vector<TValue> args = {}, TValue* result = nullptr);
    // `@Name` for the host: the routine as a procedure value, or an empty value.
    TValue ProcedureValue(std::string_view name) const;

    const TScriptError& Error() const { return FError; }

private:
    TScriptScope* FParent;
    std::string FSource;
    bool FCompiled = false;
    TScriptError FError;
    std::vector<std::string> FPublished;
};

} // namespace vorax
