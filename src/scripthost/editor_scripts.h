#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/script_program.h"

namespace vorax {

class TTemplateEvents;
struct TTemplateData;

// The editor as its scripts see it (`Self`): the Hint text, ModalResult and the editor's events. The
// editor is not a dialog: ModalResult is kept for scripts and closes nothing.
class TEditorObject : public TScriptObject {
public:
    using TScriptObject::TScriptObject;
    std::string Hint;
    int ModalResult = 0;
};

// What a form's code program sees besides Self: named objects (record sets, code tables, the shown
// frame's controls) and the project's values behind the script variables.
struct TScriptNames {
    std::vector<std::pair<std::string, TObjectRef>> Objects;
    std::string AskNo;
    std::string Year;
    std::string UnitCode;
    std::string AwardName;
    std::string AwardCaption;
};

// The two programs of the shown form: the code program with the template's procedures, and the events
// program that hooks them to the controls and to the editor's events. Every run stays inside the engine's
// time budget; a run-time error is shown once and the records it left half-edited are put back.
class TEditorScripts {
public:
    TEditorScripts(TScriptEngine& engine, TTemplateData& data);
    ~TEditorScripts();

    TEditorObject& Editor() { return *FEditor; }
    const TObjectRef& EditorRef() const { return FEditorRef; }
    std::string& Hint() { return FEditor->Hint; }

    // Rebuilds both programs for the form `formName` (upper case; empty re-assembles the current one),
    // whose name as defined is `definedName`. False after the compile error was shown: nothing is hooked.
    bool AssembleScripts(const std::string& formName, const std::string& definedName, const TScriptNames& names);
    // Runs the procedure hooked to an editor event; true when none is hooked or it ran without error.
    bool Fire(std::string_view event, TValue sender = {});
    // Runs a hooked event of any script object, reported as Fire reports.
    bool FireOn(TScriptObject& object, std::string_view event, TValue sender = {});

    TScriptProgram& CodeScript() { return FCode; }
    TScriptProgram& EventsScript() { return FEvents; }

private:
    void Register(const std::string& formName, const TScriptNames& names);

    TScriptEngine& FEngine;
    TTemplateData& FData;
    TScriptProgram FCode;
    TScriptProgram FEvents;
    std::shared_ptr<TEditorObject> FEditor;
    TObjectRef FEditorRef;
};

// Registers the editor's class TFrmXmEdit (its events and Hint) in the global context, once.
TScriptClass& EditorScriptClass(TScriptEngine& engine);
// Registers, once, the classes of the form's controls, frames and record sets with the events a script
// may assign: TcxButton, the data editors, the frame kinds, TRzToolButton, TdxMemData.
void RegisterFormClasses(TScriptEngine& engine);

} // namespace vorax
