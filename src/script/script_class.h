#pragma once

#include "script/value.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorax {

class TScriptEngine;

// What a routine written in C++ gets when a script calls it.
struct TCallContext {
    TScriptEngine& Engine;
};

using TNativeBody = std::function<TValue(TCallContext&, std::span<TValue> args)>;
using TPlainNative = TValue (*)(TCallContext&, std::span<TValue> args);

struct TNativeFunction {
    std::string Name;
    int MinArgs = 0;
    int MaxArgs = 0; // -1: any number
    // Bit i set: argument i is a `var` argument; the routine's change to it is stored back.
    std::uint32_t VarMask = 0;
    TNativeBody Body;
    // Set instead of Body for routines without state: one indirect call less.
    TPlainNative Plain = nullptr;
};

using TGetter = std::function<TValue(TScriptObject& self)>;
using TSetter = std::function<void(TScriptObject& self, const TValue& value)>;
using TIndexedGetter = std::function<TValue(TScriptObject& self, std::span<TValue> indices)>;
using TIndexedSetter = std::function<void(TScriptObject& self, std::span<TValue> indices, const TValue& value)>;
using TMethod = std::function<TValue(TCallContext& context, TScriptObject& self, std::span<TValue> args)>;
using TClassMethod = std::function<TValue(TCallContext& context, const TScriptClass& cls, std::span<TValue> args)>;

enum class TMemberKind : std::uint8_t { Property, IndexedProperty, Method, ClassMethod, Event };

struct TMember {
    std::string Name;
    TMemberKind Kind = TMemberKind::Property;
    TGetter Get;
    TSetter Set;
    TIndexedGetter GetIndexed;
    TIndexedSetter SetIndexed;
    TMethod Call;
    TClassMethod CallClass;
    int MinArgs = 0, MaxArgs = 0;
};

// A class the host registers: its members are found by name (ASCII case ignored) here or in an ancestor.
class TScriptClass {
public:
    TScriptClass(std::string name, const TScriptClass* parent, std::string ancestorName = {});

    const std::string& Name() const { return FName; }
    const TScriptClass* Parent() const { return FParent; }
    // The ancestor name given at registration, even when no such class is registered.
    const std::string& AncestorName() const { return FAncestorName; }
    bool InheritsFrom(const TScriptClass* other) const;
    bool InheritsFrom(std::string_view className) const;

    TScriptClass& AddProperty(std::string_view name, TGetter get, TSetter set = {});
    TScriptClass& AddIndexedProperty(std::string_view name, TIndexedGetter get, TIndexedSetter set = {},
                                     bool isDefault = false);
    TScriptClass& AddMethod(std::string_view name, TMethod call, int minArgs = 0, int maxArgs = 0);
    // A method called on the class itself, such as the constructor Create.
    TScriptClass& AddClassMethod(std::string_view name, TClassMethod call, int minArgs = 0, int maxArgs = 0);
    // A property that holds a script procedure (`Button.OnClick := @Proc`), fired with TScriptObject::Fire.
    TScriptClass& AddEvent(std::string_view name);

    const TMember* FindMember(std::string_view lowerName) const;
    const TMember* DefaultProperty() const;

private:
    TMember& Add(std::string_view name, TMemberKind kind);

    std::string FName, FAncestorName;
    const TScriptClass* FParent;
    std::unordered_map<std::string, std::unique_ptr<TMember>> FMembers;
    const TMember* FDefault = nullptr;
};

// The script side of a host object. Hosts derive from it (or use it as it is for objects with events only).
class TScriptObject : public std::enable_shared_from_this<TScriptObject> {
public:
    explicit TScriptObject(const TScriptClass* cls) : FClass(cls) {}
    virtual ~TScriptObject() = default;

    const TScriptClass* Class() const { return FClass; }
    const TValue& Event(std::string_view lowerName) const;
    void SetEvent(std::string_view lowerName, const TValue& handler);
    // Runs the procedure assigned to the event with the given arguments. False when none is
    // assigned or the handler failed; a failure is reported in `error` and never thrown.
    bool Fire(TScriptEngine& engine, std::string_view eventName, std::vector<TValue> args,
              struct TScriptError* error = nullptr);

private:
    const TScriptClass* FClass;
    std::unordered_map<std::string, TValue> FEvents;
};

} // namespace vorax
