#pragma once

#include <string>

namespace vorax {

class TTemplateEvents;

// The editor's own events: procedures of this form name are compiled and hooked for every form.
extern const char* const kEditorFormName;

// The code program of a form: the source of every event of `formName` (compared as written) or of the
// editor, each followed by CR LF, then an empty main block.
std::string CodeProgramSource(const TTemplateEvents& events, const std::string& formName);
// The events program: one line per event that hooks its procedure, "Control.OnEvent:=@Name;" for the
// events of `upperFormName` and "self.OnEvent:=@Name;" for the editor's.
std::string EventsProgramSource(const TTemplateEvents& events, const std::string& upperFormName);

} // namespace vorax
