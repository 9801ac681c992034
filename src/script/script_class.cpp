/*
 * Builds member tables for host classes and walks parent chains for member lookup and inheritance
 * tests. Each Add* call creates a TMember through Add, fills only the callback fields its kind
 * uses, and returns the class so registrations can be chained. FindMember and DefaultProperty
 * search the class first, then each FParent in turn. Script objects keep event handlers in their
 * own map keyed by lower-cased name, and Fire runs the assigned handler through CallProcedure.
 */
#include "script/script_class.h"

#include "base/text.h"
#include "script/procedure_call.h"

namespace vorax {

TScriptClass::TScriptClass(std::string name, const TScriptClass* parent, std::string ancestorName)
    : FName(std::move(name)), FAncestorName(std::move(ancestorName)), FParent(parent) {
    // An empty ancestor name takes the parent's name, so the name-based InheritsFrom still matches
    // through it.
    if (FAncestorName.empty() && parent)
        FAncestorName = parent->Name();
}

bool TScriptClass::InheritsFrom(const TScriptClass* other) const {
    for (const TScriptClass* c = this; c; c = c->FParent)
        if (c == other)
            return true;
    return false;
}

// At each level this matches either the class name or its registered ancestor name, ignoring ASCII
// case, so an ancestor name that is not a registered class still counts.
bool TScriptClass::InheritsFrom(std::string_view className) const {
    for (const TScriptClass* c = this; c; c = c->FParent)
        if (SameText(c->FName, className) || SameText(c->FAncestorName, className))
            return true;
    return false;
}

TMember& TScriptClass::Add(std::string_view name, TMemberKind kind) {
    auto member = std::make_unique<TMember>();
    member->Name = std::string(name);
    member->Kind = kind;
    // The reference stays valid after the move because the map takes over the heap object through
    // unique_ptr; the TMember itself does not move.
    TMember& ref = *member;
    // Keys are lower-cased, so registering a name again in the same class, in any case, replaces
    // the earlier member.
    FMembers[LowerAscii(name)] = std::move(member);
    return ref;
}

TScriptClass& TScriptClass::AddProperty(std::string_view name, TGetter get, TSetter set) {
    TMember& m = Add(name, TMemberKind::Property);
    m.Get = std::move(get);
    m.Set = std::move(set);
    return *this;
}

TScriptClass& TScriptClass::AddIndexedProperty(std::string_view name, TIndexedGetter get, TIndexedSetter set,
                                               bool isDefault) {
    TMember& m = Add(name, TMemberKind::IndexedProperty);
    m.GetIndexed = std::move(get);
    m.SetIndexed = std::move(set);
    // Among defaults in one class, the last one registered wins; DefaultProperty takes the nearest
    // class in the chain that set one.
    if (isDefault)
        FDefault = &m;
    return *this;
}

TScriptClass& TScriptClass::AddMethod(std::string_view name, TMethod call, int minArgs, int maxArgs) {
    TMember& m = Add(name, TMemberKind::Method);
    m.Call = std::move(call);
    m.MinArgs = minArgs;
    // A maxArgs below minArgs is raised to minArgs unless it is negative, so (2, 1) stores 2 but
    // (2, -1) keeps -1.
    m.MaxArgs = maxArgs < minArgs && maxArgs >= 0 ? minArgs : maxArgs;
    return *this;
}

TScriptClass& TScriptClass::AddClassMethod(std::string_view name, TClassMethod call, int minArgs, int maxArgs) {
    TMember& m = Add(name, TMemberKind::ClassMethod);
    m.CallClass = std::move(call);
    m.MinArgs = minArgs;
    m.MaxArgs = maxArgs < minArgs && maxArgs >= 0 ? minArgs : maxArgs;
    return *this;
}

TScriptClass& TScriptClass::AddEvent(std::string_view name) {
    Add(name, TMemberKind::Event);
    return *this;
}

// lowerName must already be lower-case; the first class in the chain that has it wins, so a
// descendant's member hides an ancestor's member of the same name.
const TMember* TScriptClass::FindMember(std::string_view lowerName) const {
    for (const TScriptClass* c = this; c; c = c->FParent) {
        auto it = c->FMembers.find(std::string(lowerName));
        if (it != c->FMembers.end())
            return it->second.get();
    }
    return nullptr;
}

const TMember* TScriptClass::DefaultProperty() const {
    for (const TScriptClass* c = this; c; c = c->FParent)
        if (c->FDefault)
            return c->FDefault;
    return nullptr;
}

const TValue& TScriptObject::Event(std::string_view lowerName) const {
    // A missing event returns a reference to this shared empty value, so the lookup never inserts
    // into FEvents.
    static const TValue kNone;
    auto it = FEvents.find(std::string(lowerName));
    return it == FEvents.end() ? kNone : it->second;
}

void TScriptObject::SetEvent(std::string_view lowerName, const TValue& handler) {
    FEvents[std::string(lowerName)] = handler;
}

bool TScriptObject::Fire(TScriptEngine& engine, std::string_view eventName, std::vector<TValue> args,
                         TScriptError* error) {
    const TValue& handler = Event(LowerAscii(eventName));
    // An unassigned event yields the empty value, so it returns false here without running
    // anything.
    if (handler.Kind() != TValue::Procedure)
        return false;
    TValue copy = handler; // the handler may reassign the event while it runs
    return CallProcedure(engine, copy, std::move(args), nullptr, error);
}

} // namespace vorax
