#pragma once

#include <QPointer>

#include "forms/controls/control_wrapper.h"
#include "script/script_class.h"
#include "scripthost/editor_scripts.h"

namespace vorax {

class TFormControls;
class TScriptEngine;

// A built control as scripts see it: the properties its wrapper publishes, read and written by name
// through the wrapper, and Parent. It holds the control weakly; using a control that is gone is a
// run-time error, not a crash.
class TControlScriptObject : public TScriptObject {
public:
    TControlScriptObject(const TScriptClass* cls, TControlWrapper& control) : TScriptObject(cls), FControl(&control) {}
    TControlWrapper* Control() const { return FControl; }

private:
    QPointer<TControlWrapper> FControl;
};

// The object of a built control, of the script class named as its definition's class. The first control
// of a class gives the class its members: the wrapper's published properties and Parent; a dotted path
// (Style.Font.Color) is reached through objects for its groups.
TObjectRef ControlScriptObject(TScriptEngine& engine, TControlWrapper& control);

// Puts the built controls behind the control objects that FormScriptNames made from the definitions; a
// control that was not built (unknown class, grid columns) keeps its object of the class alone.
void UseBuiltControls(TScriptNames& names, const TFormControls& built, TScriptEngine& engine);

// A script value as the text a definition would give for it: True/False, numbers, strings as they are.
std::string PropertyText(const TValue& value);

} // namespace vorax
