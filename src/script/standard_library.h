#pragma once

#include "script/script_scope.h"

#include <functional>
#include <span>

namespace vorax {

// The routines and classes every script sees; registered once into the global context.
void RegisterObjectClasses(TScriptScope& scope);
void RegisterStringRoutines(TScriptScope& scope);
void RegisterNumberRoutines(TScriptScope& scope);
void RegisterDateRoutines(TScriptScope& scope);
void RegisterDialogRoutines(TScriptScope& scope);

// WriteLn and Write for runners and tests: each WriteLn hands one line (GBK) to the sink.
void RegisterWriteLn(TScriptScope& scope, std::function<void(const std::string&)> sink);

// Format('%d %s', [..]) as Delphi writes it.
std::string FormatText(const std::string& format, std::span<const TValue> args);
std::string FormatFloatText(const std::string& format, double value);

class TExceptionObject : public TScriptObject {
public:
    using TScriptObject::TScriptObject;
    std::string Message;
};

// The message of an exception value ("Exception" for anything else).
std::string ExceptionMessage(const TValue& exception);

} // namespace vorax
