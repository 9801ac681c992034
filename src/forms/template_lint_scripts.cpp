// Compiling every form's code program as the editor assembles it.
#include "forms/template_lint.h"

#include <algorithm>

#include "base/text.h"
#include "forms/script_constants.h"
#include "model/template_data.h"
#include "scripthost/editor_scripts.h"
#include "scripthost/script_names.h"
#include "scripthost/script_sources.h"

namespace vorax {

namespace {

// The event whose source holds `line` (1-based) of the assembled program; `line` becomes the line
// within that source.
const TTemplateEvent* EventAtLine(const TTemplateData& data, const std::string& formName, int& line) {
    // The line of the assembled program on which the current event's source starts.
    int first = 1;
    for (const auto& event : data.Events) {
        // Only events of this form or of the editor form are counted, in the order of data.Events.
        if (event->FormName != formName && event->FormName != kEditorFormName)
            continue;
        // One more line than newlines: "a\nb" has 2.
        const int lines = 1 + static_cast<int>(std::count(event->TableSource.begin(), event->TableSource.end(), '\n'));
        if (line < first + lines) {
            line -= first - 1;
            return event.get();
        }
        first += lines;
    }
    return nullptr;
}

} // namespace

TLintFindings LintScripts(const TTemplateData& data, TScriptEngine& engine) {
    TLintFindings found;
    TTemplateData& shared = const_cast<TTemplateData&>(data);
    // Registration happens once per engine; later calls return early.
    RegisterScriptConstants(engine);
    for (const auto& form : data.Forms) {
        // Each form gets a fresh TEditorScripts on the same engine.
        TEditorScripts scripts(engine, shared);
        TScriptProgram& code = scripts.CodeScript();
        code.SetSource(CodeProgramSource(data.Events, form->FormName));
        code.AddObject("Self", scripts.EditorRef());
        // The form's named objects are added so that the source can refer to them.
        const TScriptNames names = FormScriptNames(shared, form.get(), engine, false);
        for (const auto& [name, object] : names.Objects)
            code.AddObject(name, object);
        code.AddStringListClass("EventStringlist");
        // These variables are declared as strings with empty values.
        for (const char* text : {"Curtable", "str", "theUnit", "theAskNo", "JZ_AWARDNAME"})
            code.AddVariable(text, "string", TValue(std::string()));
        code.AddVariable("year", "INTEGER", TValue(2013));
        code.AddVariable("award", "integer", TValue(data.Info.AwardName));
        // A form that compiles adds no finding.
        if (code.Compile())
            continue;
        const TScriptError& error = code.Error();
        int line = error.Pos.Line;
        // Without a matching event, the line stays the program line and the finding names the code
        // program.
        const TTemplateEvent* event = EventAtLine(data, form->FormName, line);
        const std::string where =
            event ? Gbk("过程 ") + event->EventName + Gbk("（") + event->FormName + Gbk("）") : Gbk("代码程序");
        found.push_back({form->FormName, "script",
                         where + Gbk(" 编译失败，第 ") + std::to_string(line) + Gbk(" 行：") + error.Message});
    }
    return found;
}

} // namespace vorax
