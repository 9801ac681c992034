#include "forms/control_script_object.h"

#include <charconv>
#include <set>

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

// `path` is the whole path ("STYLE.FONT.COLOR"), `name` its last part, the member's name.
void AddPublished(TScriptClass& cls, const std::string& path, const std::string& name, bool readable) {
    TGetter get;
    if (readable)
        get = [path](TScriptObject& self) { return ControlOf(self).GetProperty(path); };
    cls.AddProperty(name, std::move(get), [path](TScriptObject& self, const TValue& value) {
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

// The members of the published paths below `prefix` ("" or "STYLE.FONT."): a property for each last part,
// and for each group (Style, Style.Font) an object of a class of its own over the same control, so that
// `dbX.Style.Font.Color := clRed` reaches the path STYLE.FONT.COLOR.
void AddPathMembers(TScriptClass& cls, const TControlWrapper& control, TScriptEngine& engine,
                    const std::string& prefix) {
    std::set<std::string> groups;
    for (const std::string& path : control.PublishedProperties()) {
        if (!StartsWith(path, prefix))
            continue;
        const std::string rest = path.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        if (dot == std::string::npos)
            AddPublished(cls, path, rest, control.CanRead(path));
        else
            groups.insert(rest.substr(0, dot));
    }
    for (const std::string& group : groups) {
        const std::string className = cls.Name() + "." + group;
        TScriptClass* sub = engine.FindClass(className);
        if (!sub) {
            sub = &engine.AddClass(className, "TPersistent");
            AddPathMembers(*sub, control, engine, prefix + group + ".");
        }
        cls.AddProperty(group, [sub](TScriptObject& self) -> TValue {
            return TValue(TObjectRef(std::make_shared<TControlScriptObject>(sub, ControlOf(self))));
        });
    }
}

// Members are added once per class; wrappers of one class name publish the same properties.
void AddMembers(TScriptClass& cls, const TControlWrapper& control, TScriptEngine& engine) {
    if (cls.FindMember("parent"))
        return;
    AddParent(cls, engine);
    AddPathMembers(cls, control, engine, "");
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
