/*
 * Generates the Pascal-style source text of a form's two script programs from the template's
 * events. Editor events belong to every form.
 */
#include "scripthost/script_sources.h"

#include "model/template_event.h"

namespace vorax {

const char* const kEditorFormName = "TemplateEditForm";

std::string CodeProgramSource(const TTemplateEvents& events, const std::string& formName) {
    std::string source;
    for (const auto& event : events)
        if (event->FormName == formName || event->FormName == kEditorFormName)
            source += event->TableSource + "\r\n";
    // The empty main block makes the procedures a complete program.
    return source + "\r\nbegin\r\nend.";
}

std::string EventsProgramSource(const TTemplateEvents& events, const std::string& upperFormName) {
    std::string source = "begin\r\n";
    for (const auto& event : events) {
        if (event->FormName == upperFormName)
            source += event->ControlName + "." + event->OnEvent + ":=@" + event->EventName + ";\r\n";
        else if (event->FormName == kEditorFormName)
            source += "self." + event->OnEvent + ":=@" + event->EventName + ";\r\n";
    }
    return source + "end.";
}

} // namespace vorax
