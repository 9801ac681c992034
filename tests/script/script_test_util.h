#pragma once

#include "script/script_program.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vorax::test {

std::filesystem::path ScriptTestDir();
std::string ReadText(const std::filesystem::path& file);

// A program under test with WriteLn collecting lines (UTF-8) into Output.
struct TScriptFixture {
    TScriptEngine Engine;
    TScriptProgram Program{Engine};
    std::vector<std::string> Output;

    TScriptFixture();
    // Compiles and runs UTF-8 source; false with Error() on failure.
    bool Run(const std::string& utf8Source);
    bool Compile(const std::string& utf8Source);
    std::string Error() const;
};

// Runs a command through the shell; returns its exit code and fills stdout.
int RunCommand(const std::string& command, std::string& output);

} // namespace vorax::test
