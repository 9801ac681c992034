#include "forms/control_script_object.h"

#include <charconv>

#include "base/text.h"
#include "forms/form_controls.h"
#include "forms/property_converters.h"
#include "script/script_engine.h"
#include "script/script_error.h"

namespace vorax {

namespace {

TControlWrapper& ControlOf(TScriptObject& self) {
    TControlWrapper* control = static_cast<TControlScriptObject&>(self).Control();
    if (!control)
        throw TScriptRuntimeError("The control no longer exists", "EAccessViolation");
    return *control;
}

// The control whose widget holds this one; nothing for the form's panel, which scripts do not see.
TControlWrapper* ParentControl(const TControlWrapper& control) {
    QWidget* widget = control.Widget();
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    return parent ? parent->findChild<TControlWrapper*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void AddParent(TScriptClass& cls, TScriptEngine& engine) {
    cls.AddProperty(
        "Parent",
        [&engine](TScriptObject& self) -> TValue {
            TControlWrapper* parent = ParentControl(ControlOf(self));
            return TValue(parent ? ControlScriptObject(engine, *parent) : TObjectRef());
        },
        [](TScriptObject& self, const TValue& value) {
            QWidget* widget = ControlOf(self).Widget();
            auto* target = dynamic_cast<TControlScriptObject*>(value.AsObject());
            if (!widget)
                return;
            // Without a parent a control is no longer shown.
            if (!target || !target->Control() || !target->Control()->Widget()) {
                widget->hide();
                return;
            }
            const QPoint place = widget->pos();
            widget->setParent(target->Control()->Widget());
            widget->move(place);
            widget->show();
        });
}

void AddPublished(TScriptClass& cls, const std::string& path, bool readable) {
    TGetter get;
    if (readable)
        get = [path](TScriptObject& self) { return ControlOf(self).GetProperty(path); };
    cls.AddProperty(path, std::move(get), [path](TScriptObject& self, const TValue& value) {
        TControlWrapper& control = ControlOf(self);
        const std::string text = PropertyText(value);
        try {
            control.SetProperty(path, text);
        } catch (const TPropertyError& error) {
            throw TScriptRuntimeError("Could not set " + control.Name() + "." + path + " to '" + text +
                                          "': " + error.what(),
                                      "EConvertError");
        }
    });
}

// Members are added once per class; wrappers of one class name publish the same properties.
void AddMembers(TScriptClass& cls, const TControlWrapper& control, TScriptEngine& engine) {
    if (cls.FindMember("parent"))
        return;
    AddParent(cls, engine);
    for (const std::string& path : control.PublishedProperties())
        if (path.find('.') == std::string::npos)
            AddPublished(cls, path, control.CanRead(path));
}

} // namespace

TObjectRef ControlScriptObject(TScriptEngine& engine, TControlWrapper& control) {
    TScriptClass* cls = engine.FindClass(control.ClassName());
    if (!cls)
        cls = &engine.AddClass(control.ClassName(), "TWinControl");
    AddMembers(*cls, control, engine);
    return std::make_shared<TControlScriptObject>(cls, control);
}

void UseBuiltControls(TScriptNames& names, const TFormControls& built, TScriptEngine& engine) {
    for (auto& [name, object] : names.Objects) {
        TControlWrapper* live = built.Find(name);
        // Only the panel's controls; a table of the same name stays the table.
        if (live && live->Widget() && object && SameText(object->Class()->Name(), live->ClassName()))
            object = ControlScriptObject(engine, *live);
    }
}

std::string PropertyText(const TValue& value) {
    switch (value.Kind()) {
    case TValue::Empty:
    case TValue::Null:
        return {};
    case TValue::Boolean:
        return value.Bool() ? "True" : "False";
    case TValue::Float: {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.Dbl());
        return ec == std::errc() ? std::string(buffer, end) : value.AsString();
    }
    default:
        return value.AsString();
    }
}

} // namespace vorax
