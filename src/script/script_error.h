#pragma once

#include <stdexcept>
#include <string>

namespace vorax {

struct TScriptPos {
    int Line = 0;
    int Column = 0;
};

// What a compile or a run reports to the host: a message (GBK) and where it happened.
struct TScriptError {
    std::string Message;
    TScriptPos Pos;

    bool Failed() const { return !Message.empty(); }
    // "line:column"
    std::string Position() const { return std::to_string(Pos.Line) + ":" + std::to_string(Pos.Column); }
};

// Ends a compile at the first error.
class TCompileError : public std::runtime_error {
public:
    TCompileError(const std::string& message, TScriptPos pos) : std::runtime_error(message), Pos(pos) {}
    TScriptPos Pos;
};

// Thrown by routines and conversions; the interpreter turns it into a script exception of the
// named class, which `try ... except` can handle.
class TScriptRuntimeError : public std::runtime_error {
public:
    explicit TScriptRuntimeError(const std::string& message, std::string className = "Exception")
        : std::runtime_error(message), ClassName(std::move(className)) {}
    std::string ClassName;
};

// Stops the running script whatever handlers it has (time or memory budget, stack overflow); a
// position of line 0 stands for the statement that is running.
struct TScriptAbort {
    std::string Message;
    TScriptPos Pos;
};

} // namespace vorax
