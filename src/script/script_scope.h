#pragma once

#include "script/script_class.h"
#include "script/script_type.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorax {

class TScriptEngine;

enum class TSymbolKind : std::uint8_t { Const, Variable, Native, Class, Type, Routine };

struct TSymbol {
    TSymbolKind Kind = TSymbolKind::Const;
    TValue Value;              // Const
    TValue* Storage = nullptr; // Variable: program globals, host variables and named objects
    TScriptType Type;          // Variable, Type
    const TNativeFunction* Native = nullptr;
    TScriptClass* Class = nullptr;
    const TRoutine* Routine = nullptr;
};

// Everything one program (or the global context) owns; compiled code of a child program keeps
// its parent's state alive, so pointers into it stay valid while the child exists.
struct TProgramState : std::enable_shared_from_this<TProgramState> {
    TProgramState();
    ~TProgramState();

    std::shared_ptr<TProgramState> Parent;
    std::unordered_map<std::string, TSymbol> Symbols;
    std::deque<TValue> Storage;
    std::deque<TNativeFunction> Natives;
    std::deque<std::unique_ptr<TScriptClass>> Classes;
    // Ancestor names given at registration, so that they work as type names.
    std::set<std::string> AncestorNames;
    std::unique_ptr<TRoutine> Program;
    // Set when the program is cleared or destroyed: its procedures no longer run, though a child
    // program may keep the memory alive.
    bool Retired = false;

    // Looks a lower-case name up here, then in the parents; `owner` receives the state that has it.
    const TSymbol* Find(const std::string& key, TProgramState** owner = nullptr);
    bool IsAncestorName(const std::string& key) const;
};

// Registration of host names; the global context and every program are scopes.
class TScriptScope {
public:
    explicit TScriptScope(TScriptEngine* engine);
    virtual ~TScriptScope();
    TScriptScope(const TScriptScope&) = delete;
    TScriptScope& operator=(const TScriptScope&) = delete;

    void AddConst(std::string_view name, TValue value);
    // A host type name, such as an enumeration (Integer) or a set (Variant), usable in declarations.
    void AddType(std::string_view name, TTypeKind kind);
    // The value is stored as given; a script's assignments convert to the type.
    TValue& AddVariable(std::string_view name, std::string_view typeName, TValue value = {});
    // maxArgs -1 takes any number; bit i of varMask makes argument i a `var` argument.
    void AddFunction(std::string_view name, TNativeBody body, int minArgs, int maxArgs, std::uint32_t varMask = 0);
    // The same for a routine without state (a plain function): called one indirection faster.
    void AddPlainFunction(std::string_view name, TPlainNative body, int minArgs, int maxArgs,
                          std::uint32_t varMask = 0);
    // An unknown ancestor name is kept as a name only; the class then derives from TObject.
    TScriptClass& AddClass(std::string_view name, std::string_view ancestorName);
    void AddObject(std::string_view name, TObjectRef object);
    // The string list class under its own name, registered with the given ancestor name.
    TScriptClass& AddStringListClass(std::string_view ancestorName);

    TScriptClass* FindClass(std::string_view name) const;
    TValue* FindVariable(std::string_view name) const;
    TScriptEngine& Engine() const { return *FEngine; }
    const std::shared_ptr<TProgramState>& State() const { return FState; }

protected:
    TScriptEngine* FEngine;
    std::shared_ptr<TProgramState> FState;
};

} // namespace vorax
