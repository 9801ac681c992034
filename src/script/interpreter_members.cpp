/*
 * Resolves and runs member access on script objects and classes. FindMember turns a target value
 * into its class and looks the member up through a cache kept at each access site. GetMember,
 * SetMember and CallMember build on it to read properties and events, call methods and assign.
 * IndexValue indexes strings, nested arrays and default properties. Every error goes through Fail,
 * which throws a script exception made by the engine so that script try/except blocks can catch
 * it. A TScriptRuntimeError raised inside member code is rewrapped the same way, with the position
 * of the call.
 */
#include "script/interpreter.h"

#include "script/script_class.h"
#include "script/script_engine.h"

namespace vorax {

// Never returns. It throws the engine's exception object together with the source position, so any
// code after a call to Fail is unreachable.
void TInterpreter::Fail(TScriptPos pos, const std::string& message, const char* className) {
    throw TScriptThrow{FEngine.MakeException(className, message), pos};
}

// When required is false, a nil object, a target that is not an object or class, or an unknown
// member yields nullptr instead of an error. WithIndexedProperty relies on this to probe
// with-targets.
const TMember* TInterpreter::FindMember(const TValue& target, const std::string& name, const std::string& key,
                                        TMemberCache& cache, TScriptPos pos, bool required) {
    const TScriptClass* cls = nullptr;
    if (target.Kind() == TValue::Object) {
        if (!target.Obj()) {
            if (!required)
                return nullptr;
            Fail(pos, "Access violation: '" + name + "' of a nil object", "EAccessViolation");
        }
        cls = target.Obj()->Class();
    } else if (target.Kind() == TValue::Class) {
        cls = target.Cls();
    } else {
        if (!required)
            return nullptr;
        Fail(pos, "Record, object or class type required for '" + name + "'", "EInvalidCast");
    }
    // The cache holds one class and the result of its lookup, and a null result is cached too. A
    // new lookup runs only when the target's class differs from the last one seen here. For
    // example, two objects of the same class read through one site cost a single FindMember.
    if (cache.Class != cls) {
        cache.Class = cls;
        cache.Member = cls ? cls->FindMember(key) : nullptr;
    }
    if (!cache.Member && required)
        Fail(pos, "Undeclared identifier: '" + name + "'" + (cls ? " in class " + cls->Name() : std::string()));
    return cache.Member;
}

// Walks the with-bindings of a bare name, innermost first. The first target that has the member
// decides the result: it returns target and member if that member is an indexed property, and a
// pair of nulls otherwise. It returns an empty pair when no with-target has the member or the
// expression is not a name.
std::pair<const TValue*, const TMember*> TInterpreter::WithIndexedProperty(const TExpr& e, TFrame& frame) {
    if (e.Kind != TExprKind::Name)
        return {};
    // Fallback links the next outer binding. The loop stops at the first name that is not bound
    // through a with statement.
    for (auto* n = static_cast<const TNameExpr*>(&e); n && n->Bind == TBindKind::WithMember; n = n->Fallback.get()) {
        const TValue& target = frame.Slots[n->Slot];
        if (const TMember* m = FindMember(target, n->Name, n->Key, n->Cache, n->Pos, false))
            return m->Kind == TMemberKind::IndexedProperty ? std::pair{&target, m} : std::pair{nullptr, nullptr};
    }
    return {};
}

TValue TInterpreter::CallMember(const TValue& target, const TMember& m, const std::string& name,
                                std::vector<TValue>& args, TScriptPos pos) {
    int n = static_cast<int>(args.size());
    // A negative MaxArgs means there is no upper limit. For example, with MinArgs 1 and MaxArgs 2,
    // three arguments fail as "Too many".
    if (n < m.MinArgs || (m.MaxArgs >= 0 && n > m.MaxArgs))
        Fail(pos,
             (n < m.MinArgs ? "Not enough actual parameters for '" : "Too many actual parameters for '") + name + "'");
    TCallContext context{FEngine};
    try {
        // Class methods accept either a class value or an object, whose class is used. Other
        // members need an object instance.
        if (m.Kind == TMemberKind::ClassMethod) {
            const TScriptClass* cls = target.Kind() == TValue::Class ? target.Cls() : target.Obj()->Class();
            return m.CallClass(context, *cls, args);
        }
        if (target.Kind() != TValue::Object)
            Fail(pos, "'" + name + "' needs an object, not a class");
        return m.Call(context, *target.Obj(), args);
    } catch (const TScriptRuntimeError& e) {
        // Host errors leave member code without a script position, so they are rebuilt here as
        // script exceptions at the call site.
        throw TScriptThrow{FEngine.MakeException(e.ClassName, e.what()), pos};
    }
}

TValue TInterpreter::GetMember(const TValue& target, const std::string& name, const std::string& key,
                               TMemberCache& cache, TScriptPos pos) {
    const TMember* m = FindMember(target, name, key, cache, pos, true);
    switch (m->Kind) {
    case TMemberKind::Property:
        if (!m->Get)
            Fail(pos, "Property '" + name + "' cannot be read");
        if (target.Kind() != TValue::Object)
            Fail(pos, "'" + name + "' needs an object, not a class");
        return m->Get(*target.Obj());
    case TMemberKind::Event:
        if (target.Kind() != TValue::Object)
            Fail(pos, "'" + name + "' needs an object, not a class");
        return target.Obj()->Event(key);
    // Naming a method without arguments calls it with an empty argument list, so a parameterless
    // method reads like a property.
    case TMemberKind::Method:
    case TMemberKind::ClassMethod: {
        std::vector<TValue> none;
        return CallMember(target, *m, name, none, pos);
    }
    // An indexed property read without indices falls through to the parameter-count error below.
    case TMemberKind::IndexedProperty:
        break;
    }
    Fail(pos, "Not enough actual parameters for '" + name + "'");
}

void TInterpreter::SetMember(const TValue& target, const std::string& name, const std::string& key, TMemberCache& cache,
                             const TValue& value, TScriptPos pos) {
    const TMember* m = FindMember(target, name, key, cache, pos, true);
    // Any assignment needs an object instance, and this is checked before the member kind.
    if (target.Kind() != TValue::Object)
        Fail(pos, "'" + name + "' needs an object, not a class");
    if (m->Kind == TMemberKind::Event) {
        // A procedure value, a nil object or Empty is accepted. Anything that is not a procedure
        // is stored as an empty TValue, so both nil and Empty clear the handler.
        if (value.Kind() != TValue::Procedure && !(value.Kind() == TValue::Object && !value.Obj()) &&
            value.Kind() != TValue::Empty)
            Fail(pos, "Incompatible types: a procedure is expected for '" + name + "'", "EInvalidCast");
        target.Obj()->SetEvent(key, value.Kind() == TValue::Procedure ? value : TValue());
        return;
    }
    // Methods, indexed properties and properties without a setter all report as read-only.
    if (m->Kind != TMemberKind::Property || !m->Set)
        Fail(pos, "Property '" + name + "' is read-only");
    try {
        m->Set(*target.Obj(), value);
    } catch (const TScriptRuntimeError& e) {
        throw TScriptThrow{FEngine.MakeException(e.ClassName, e.what()), pos};
    }
}

TValue TInterpreter::IndexValue(const TValue& base, std::vector<TValue>& indices, TScriptPos pos) {
    switch (base.Kind()) {
    case TValue::String: {
        // Strings are indexed from 1. For 'abc', index 1 gives 'a', while 0 or 4 raises
        // ERangeError.
        if (indices.size() != 1)
            Fail(pos, "Too many indices for a string");
        std::int64_t i = indices[0].AsInteger();
        if (i < 1 || i > static_cast<std::int64_t>(base.Str().size()))
            Fail(pos, "Range check error", "ERangeError");
        return TValue(std::string(1, base.Str()[static_cast<std::size_t>(i - 1)]));
    }
    case TValue::Array: {
        // Several indices walk nested arrays one level per index, and each level subtracts its own
        // Low. For example, with Low 1, index 3 reads Items[2].
        const TValue* v = &base;
        for (auto& index : indices) {
            if (v->Kind() != TValue::Array)
                Fail(pos, "Array type required");
            const TArrayData& data = *v->Arr();
            std::int64_t i = index.AsInteger() - data.Low;
            if (i < 0 || i >= static_cast<std::int64_t>(data.Items.size()))
                Fail(pos, "Range check error", "ERangeError");
            v = &data.Items[static_cast<std::size_t>(i)];
        }
        // Returns a copy of the element found.
        return *v;
    }
    case TValue::Object:
        if (base.Obj()) {
            // Indexing an object uses its class's default property, and only when that property
            // has an indexed getter.
            const TMember* def = base.Obj()->Class()->DefaultProperty();
            if (def && def->GetIndexed)
                return def->GetIndexed(*base.Obj(), indices);
            Fail(pos, "Class " + base.Obj()->Class()->Name() + " has no default property");
        }
        // Reached only for a nil object, because the non-nil path above either returns or fails.
        Fail(pos, "Access violation: index of a nil object", "EAccessViolation");
    default:
        Fail(pos, "Array type required");
    }
}

} // namespace vorax
