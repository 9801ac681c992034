#pragma once

#include <QObject>

#include <vector>

#include "scripthost/editor_scripts.h"

namespace vorax {

class TDataEditWrapper;

// Runs the shown form's hooked control events from its live widgets: TcxButton's OnClick and the data
// editors' OnExit, OnEditing and OnFocusChanged, with the control as sender. One binding per assembled
// form: destroying it unhooks the widgets, so a previous form's procedures never run again.
class TControlEvents : public QObject {
    Q_OBJECT
public:
    TControlEvents(TEditorScripts& scripts, const TScriptNames& names);
    ~TControlEvents() override;

private:
    void Hook(TEditorScripts& scripts, const TObjectRef& object);

    std::vector<QPointer<TDataEditWrapper>> FFocusTaken;
};

} // namespace vorax
