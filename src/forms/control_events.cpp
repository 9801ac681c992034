/*
 * Connects the live widgets behind a form's script objects to their script events, so clicks and
 * editor events run the script's procedures with the object as sender. The connections use this
 * object as their context, so they end when it is destroyed. The destructor also hands focus
 * handling back to the editors that had given it to scripts.
 */
#include "forms/control_events.h"

#include <QPushButton>

#include "forms/control_script_object.h"
#include "forms/controls/button_wrapper.h"
#include "forms/controls/data_edit_wrapper.h"

namespace vorax {

TControlEvents::TControlEvents(TEditorScripts& scripts, const TScriptNames& names) {
    for (const auto& entry : names.Objects)
        Hook(scripts, entry.second);
}

TControlEvents::~TControlEvents() {
    // QPointer is null for editors that were already destroyed, and those are skipped.
    for (const QPointer<TDataEditWrapper>& editor : FFocusTaken)
        if (editor)
            editor->SetFocusTakenByScript(false);
}

void TControlEvents::Hook(TEditorScripts& scripts, const TObjectRef& object) {
    auto* scripted = dynamic_cast<TControlScriptObject*>(object.get());
    TControlWrapper* control = scripted ? scripted->Control() : nullptr;
    if (!control)
        return;
    // scripts is captured by reference, so it must outlive the connections. event must be a string
    // literal, because it is held by pointer.
    auto fire = [&scripts, object](const char* event) {
        return [&scripts, object, event] { scripts.FireOn(*object, event, TValue(object)); };
    };
    if (auto* button = dynamic_cast<TButtonWrapper*>(control)) {
        connect(button->Button(), &QPushButton::clicked, this, fire("OnClick"));
        return;
    }
    auto* editor = dynamic_cast<TDataEditWrapper*>(control);
    // Editors are hooked only when the script object's class has an onexit member. In that case
    // all three events are connected.
    if (!editor || !object->Class()->FindMember("onexit"))
        return;
    connect(editor, &TDataEditWrapper::Exited, this, fire("OnExit"));
    connect(editor, &TDataEditWrapper::Editing, this, fire("OnEditing"));
    connect(editor, &TDataEditWrapper::FocusChanged, this, fire("OnFocusChanged"));
    // The script takes over the editor's focus handling only when onfocuschanged holds a
    // procedure.
    if (object->Event("onfocuschanged").Kind() == TValue::Procedure) {
        editor->SetFocusTakenByScript(true);
        FFocusTaken.emplace_back(editor);
    }
}

} // namespace vorax
