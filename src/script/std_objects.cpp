/*
 * Sets up the class tree every script starts with: TObject and its plain descendants, the
 * Exception family, TStringList, and the True/False constants. Exception objects are
 * TExceptionObject instances built by NewException. It stores the message so that the Message
 * property and ExceptionMessage can read it back.
 */
#include "script/standard_library.h"

#include "script/string_list.h"

namespace vorax {

namespace {

// Takes the calling class, so the object records whichever class Create or CreateFmt was invoked
// on.
TValue NewException(const TScriptClass& cls, std::string message) {
    auto e = std::make_shared<TExceptionObject>(&cls);
    e->Message = std::move(message);
    return TValue(TObjectRef(std::move(e)));
}

} // namespace

// Anything that is not a TExceptionObject, including plain objects and non-object values, yields
// "Exception".
std::string ExceptionMessage(const TValue& exception) {
    if (exception.Kind() == TValue::Object)
        if (auto* e = dynamic_cast<TExceptionObject*>(exception.Obj().get()))
            return e->Message;
    return "Exception";
}

void RegisterObjectClasses(TScriptScope& scope) {
    scope.AddConst("True", TValue(true));
    scope.AddConst("False", TValue(false));
    TScriptClass& object = scope.AddClass("TObject", "");
    object.AddMethod("ClassName",
                     [](TCallContext&, TScriptObject& o, std::span<TValue>) { return TValue(o.Class()->Name()); });
    // Builds a bare TScriptObject of the class the method is called on.
    object.AddClassMethod("Create", [](TCallContext&, const TScriptClass& c, std::span<TValue>) {
        return TValue(TObjectRef(std::make_shared<TScriptObject>(&c)));
    });
    // Objects are reference counted; Free only lets go of the script's hold.
    object.AddMethod("Free", [](TCallContext&, TScriptObject&, std::span<TValue>) { return TValue(); });
    object.AddMethod("Destroy", [](TCallContext&, TScriptObject&, std::span<TValue>) { return TValue(); });
    scope.AddClass("TPersistent", "TObject");
    scope.AddClass("TComponent", "TPersistent");
    scope.AddClass("TStrings", "TPersistent");

    TScriptClass& exception = scope.AddClass("Exception", "TObject");
    exception.AddClassMethod(
        "Create",
        [](TCallContext&, const TScriptClass& c, std::span<TValue> a) { return NewException(c, a[0].AsString()); }, 1,
        1);
    exception.AddClassMethod(
        "CreateFmt",
        [](TCallContext&, const TScriptClass& c, std::span<TValue> a) {
            // A non-array second argument leaves the argument list empty rather than wrapping the
            // value, unlike Format.
            std::span<const TValue> args;
            if (a[1].Kind() == TValue::Array)
                args = a[1].Arr()->Items;
            return NewException(c, FormatText(a[0].AsString(), args));
        },
        2, 2);
    // The getter and setter cast to TExceptionObject, the type NewException creates for this
    // class.
    exception.AddProperty(
        "Message", [](TScriptObject& o) { return TValue(static_cast<TExceptionObject&>(o).Message); },
        [](TScriptObject& o, const TValue& v) { static_cast<TExceptionObject&>(o).Message = v.AsString(); });
    // Each name is registered with Exception as its parent class name.
    for (const char* name : {"EConvertError", "EDivByZero", "EZeroDivide", "EVariantError", "EInvalidCast",
                             "EAccessViolation", "ERangeError", "EStringListError", "EAbort"})
        scope.AddClass(name, "Exception");
    scope.AddClass("EVariantTypeCastError", "EVariantError");
    scope.AddClass("EVariantInvalidOpError", "EVariantError");
    scope.AddClass("EMathError", "Exception");

    DefineStringListMembers(scope.AddClass("TStringList", "TStrings"));
}

} // namespace vorax
