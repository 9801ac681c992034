#pragma once

#include <string>
#include <vector>

#include "script/script_error.h"
#include "script/value.h"

namespace vorax {

class TMemDataSet;
class TUserInterface;
struct TTemplateData;

// The compile-error dialog of a form's code program: the engine's message, CR LF, "Position: " + where.
void ShowCompileError(TUserInterface& ui, const TScriptError& error);
// A run-time error of a template procedure, shown once with caption "错误", the procedure and the line.
void ShowRunError(TUserInterface& ui, const std::string& procedure, const TScriptError& error);
// The name of the script procedure a handler value holds; empty for anything else.
std::string ProcedureName(const TValue& handler);

// Which record sets of the project were at rest before a script ran, so that the records a failed
// script left in edit or insert state can be put back.
class TRecordStates {
public:
    explicit TRecordStates(const TTemplateData& data);
    void CancelHalfEdited();

private:
    std::vector<TMemDataSet*> FAtRest;
};

} // namespace vorax
