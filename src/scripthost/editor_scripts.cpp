/*
 * Builds and runs a form's two script programs and exposes the editor to them as Self.
 * EditorScriptClass and RegisterFormClasses add their classes to the engine only when FindClass
 * does not already know them. AssembleScripts first clears both programs and the editor's hooked
 * events. It then compiles and runs the code program with its objects and variables, and
 * afterwards compiles and runs the events program, whose assignments hook the handlers. Fire and
 * FireOn later call those handlers; they snapshot record-set states first so that edits a failing
 * handler left open are cancelled.
 */
#include "scripthost/editor_scripts.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "model/template_data.h"
#include "script/script_engine.h"
#include "scripthost/script_errors.h"
#include "scripthost/script_sources.h"

namespace vorax {

namespace {

// The editor's own event names. The class declares each one, and AssembleScripts resets each one
// before a rebuild.
const char* const kEditorEvents[] = {"OnCheckBefore",   "OnCheckAfter",   "OnEditBefore",     "OnEditAfter",
                                     "OnAddBefore",     "OnDeleteBefore", "OnWriteDocBefore", "OnWriteDocAfter",
                                     "OnPassDocBefore", "OnPassDocAfter", "OnSaveBefore",     "OnSaveAfter",
                                     "OnLoadBefore",    "OnLoadAfter"};

// The 10th character of the ask number, as the templates compare it with the award code.
std::string TenthCharacter(const std::string& askNo) {
    // Ask numbers shorter than ten characters give an empty string instead of letting substr
    // throw.
    return askNo.size() >= 10 ? askNo.substr(9, 1) : std::string();
}

} // namespace

TScriptClass& EditorScriptClass(TScriptEngine& engine) {
    // Returning the known class keeps repeated calls from adding it twice.
    if (TScriptClass* existing = engine.FindClass("TFrmXmEdit"))
        return *existing;
    TScriptClass& cls = engine.AddClass("TFrmXmEdit", "TForm");
    for (const char* event : kEditorEvents)
        cls.AddEvent(event);
    cls.AddProperty(
        "Hint", [](TScriptObject& self) { return TValue(static_cast<TEditorObject&>(self).Hint); },
        [](TScriptObject& self, const TValue& value) { static_cast<TEditorObject&>(self).Hint = value.AsString(); });
    cls.AddProperty(
        "ModalResult", [](TScriptObject& self) { return TValue(static_cast<TEditorObject&>(self).ModalResult); },
        [](TScriptObject& self, const TValue& value) {
            static_cast<TEditorObject&>(self).ModalResult = static_cast<int>(value.AsInteger());
        });
    return cls;
}

void RegisterFormClasses(TScriptEngine& engine) {
    // TcxButton is added first and all the other classes follow in the same call, so its presence
    // means the whole set is registered.
    if (engine.FindClass("TcxButton"))
        return;
    engine.AddClass("TcxButton", "TButton").AddEvent("OnClick");
    const std::pair<const char*, const char*> editors[] = {{"TcxDBTextEdit", "TWinControl"},
                                                           {"TcxDBDateEdit", "TWinControl"},
                                                           {"TcxDBMemo", "TWinControl"},
                                                           {"TcxDBCurrencyEdit", "TWinControl"}};
    // Each data editor class gets the same three assignable events.
    for (const auto& [name, ancestor] : editors) {
        TScriptClass& cls = engine.AddClass(name, ancestor);
        for (const char* event : {"OnExit", "OnEditing", "OnFocusChanged"})
            cls.AddEvent(event);
    }
    for (const char* frame :
         {"TFrameSingleFree", "TFrameBigText", "TFrameManyFree", "TFrameLZManyFree", "TFrameManyLine"})
        engine.AddClass(frame, "TFramBase");
    engine.AddClass("TRzToolButton", "TWinControl");
    engine.AddClass("TdxMemData", "TDataSet");
}

TEditorScripts::TEditorScripts(TScriptEngine& engine, TTemplateData& data)
    : FEngine(engine), FData(data), FCode(engine), FEvents(engine, FCode),
      FEditor(std::make_shared<TEditorObject>(&EditorScriptClass(engine))), FEditorRef(FEditor) {}

TEditorScripts::~TEditorScripts() = default;

void TEditorScripts::Register(const std::string& formName, const TScriptNames& names) {
    // Self comes first, then the named objects, then the variables.
    FCode.AddObject("Self", FEditorRef);
    for (const auto& [name, object] : names.Objects)
        FCode.AddObject(name, object);
    FCode.AddStringListClass("EventStringlist");
    FCode.AddVariable("Curtable", "string", TValue(formName));
    FCode.AddVariable("str", "string", TValue(TenthCharacter(names.AskNo)));
    const std::string year = Trim(names.Year);
    // A blank year, after trimming, defaults to 2013. Text atoi cannot read gives 0.
    FCode.AddVariable("year", "INTEGER", TValue(year.empty() ? 2013 : std::atoi(year.c_str())));
    FCode.AddVariable("award", "integer", TValue(names.AwardName));
    FCode.AddVariable("theUnit", "string", TValue(names.UnitCode));
    FCode.AddVariable("theAskNo", "string", TValue(names.AskNo));
    FCode.AddVariable("JZ_AWARDNAME", "string", TValue(names.AwardCaption));
}

bool TEditorScripts::AssembleScripts(const std::string& formName, const std::string& definedName,
                                     const TScriptNames& names) {
    // Both programs are cleared so that nothing from the previous form stays compiled or hooked.
    FEvents.Clear();
    FCode.Clear();
    for (const char* event : kEditorEvents)
        FEditor->SetEvent(LowerAscii(event), {});
    // The code program selects events by the defined name, while the events program below selects
    // them by formName.
    FCode.SetSource(CodeProgramSource(FData.Events, definedName));
    Register(formName, names);
    // On a compile failure the events program is never set, so no handler gets hooked.
    if (!FCode.Compile()) {
        ShowCompileError(FEngine.Context().Ui(), FCode.Error());
        return false;
    }
    FEvents.SetSource(EventsProgramSource(FData.Events, formName));
    // Short-circuit order: the events program is compiled only after the code program ran, because
    // its assignments refer to that program's procedures.
    if (!FCode.Run() || !FEvents.Compile() || !FEvents.Run()) {
        // The events program's error is shown when it reports a failure; otherwise the code
        // program's error is shown.
        const TScriptError& error = FEvents.Error().Failed() ? FEvents.Error() : FCode.Error();
        ShowRunError(FEngine.Context().Ui(), "", error);
        return false;
    }
    return true;
}

bool TEditorScripts::Fire(std::string_view event, TValue sender) {
    return FireOn(*FEditor, event, std::move(sender));
}

bool TEditorScripts::FireOn(TScriptObject& object, std::string_view event, TValue sender) {
    // Event names are matched lower-cased, so "OnSaveBefore" and "onsavebefore" find the same
    // handler.
    const TValue& handler = object.Event(LowerAscii(event));
    if (handler.Kind() != TValue::Procedure)
        return true;
    // A handler called without a sender receives Null.
    if (sender.Kind() == TValue::Empty)
        sender = TValue(TNull{});
    // This snapshot must be taken before the handler runs, so that only record sets that were at
    // rest can be cancelled afterwards.
    TRecordStates before(FData);
    TScriptError error;
    if (object.Fire(FEngine, event, {std::move(sender)}, &error))
        return true;
    // Records the failed handler left in Edit or Insert are cancelled before the error naming the
    // procedure is shown.
    before.CancelHalfEdited();
    ShowRunError(FEngine.Context().Ui(), ProcedureName(handler), error);
    return false;
}

} // namespace vorax
