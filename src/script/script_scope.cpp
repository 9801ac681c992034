/*
 * Records host registrations in a shared TProgramState and looks names up through the state's
 * parent chain. Each Add* call lower-cases the name and overwrites any earlier symbol of that name
 * in this state. Values, native routines and classes live in deques or behind unique_ptr, so the
 * addresses that symbols keep stay valid as more entries are added. Find walks from this state
 * outward and returns the first hit, so a nearer scope hides the same name further out.
 */
#include "script/script_scope.h"

#include "base/text.h"
#include "script/ast_statements.h"

namespace vorax {

TProgramState::TProgramState() = default;
TProgramState::~TProgramState() = default;

// The key must already be lower-case; owner is written only when the key is found.
const TSymbol* TProgramState::Find(const std::string& key, TProgramState** owner) {
    for (TProgramState* s = this; s; s = s->Parent.get()) {
        auto it = s->Symbols.find(key);
        if (it != s->Symbols.end()) {
            if (owner)
                *owner = s;
            return &it->second;
        }
    }
    return nullptr;
}

bool TProgramState::IsAncestorName(const std::string& key) const {
    for (const TProgramState* s = this; s; s = s->Parent.get())
        if (s->AncestorNames.count(key))
            return true;
    return false;
}

TScriptScope::TScriptScope(TScriptEngine* engine) : FEngine(engine), FState(std::make_shared<TProgramState>()) {}

TScriptScope::~TScriptScope() = default;

void TScriptScope::AddConst(std::string_view name, TValue value) {
    TSymbol symbol;
    symbol.Kind = TSymbolKind::Const;
    symbol.Value = std::move(value);
    FState->Symbols[LowerAscii(name)] = std::move(symbol);
}

void TScriptScope::AddType(std::string_view name, TTypeKind kind) {
    TSymbol symbol;
    symbol.Kind = TSymbolKind::Type;
    symbol.Type.Kind = kind;
    FState->Symbols[LowerAscii(name)] = std::move(symbol);
}

TValue& TScriptScope::AddVariable(std::string_view name, std::string_view typeName, TValue value) {
    TSymbol symbol;
    symbol.Kind = TSymbolKind::Variable;
    std::string typeKey = LowerAscii(typeName);
    // Built-in type names are checked first; otherwise a class name visible from this scope makes
    // an object variable of that class. Any other type name leaves the symbol's type at its
    // default.
    if (auto kind = BuiltinType(typeKey)) {
        symbol.Type.Kind = *kind;
    } else if (const TSymbol* cls = FState->Find(typeKey); cls && cls->Kind == TSymbolKind::Class) {
        symbol.Type.Kind = TTypeKind::Object;
        symbol.Type.Class = cls->Class;
    }
    // push_back on a deque does not move earlier elements, so Storage pointers held by other
    // symbols stay valid.
    FState->Storage.push_back(std::move(value));
    symbol.Storage = &FState->Storage.back();
    TValue& stored = *symbol.Storage;
    FState->Symbols[LowerAscii(name)] = std::move(symbol);
    // The returned reference lets the host change the value later; it stays valid while this state
    // exists.
    return stored;
}

void TScriptScope::AddFunction(std::string_view name, TNativeBody body, int minArgs, int maxArgs,
                               std::uint32_t varMask) {
    TNativeFunction& fn = FState->Natives.emplace_back();
    fn.Name = std::string(name);
    fn.MinArgs = minArgs;
    fn.MaxArgs = maxArgs;
    fn.VarMask = varMask;
    fn.Body = std::move(body);
    TSymbol symbol;
    symbol.Kind = TSymbolKind::Native;
    symbol.Native = &fn;
    FState->Symbols[LowerAscii(name)] = std::move(symbol);
}

void TScriptScope::AddPlainFunction(std::string_view name, TPlainNative body, int minArgs, int maxArgs,
                                    std::uint32_t varMask) {
    // The entry is added with an empty Body, then Plain is set on it; back() is that entry because
    // AddFunction just appended it.
    AddFunction(name, TNativeBody(), minArgs, maxArgs, varMask);
    FState->Natives.back().Plain = body;
}

TScriptClass& TScriptScope::AddClass(std::string_view name, std::string_view ancestorName) {
    // An unknown or empty ancestor falls back to TObject, except for TObject itself, which gets no
    // parent. If TObject is not registered yet, the parent stays null.
    const TScriptClass* parent = FindClass(ancestorName);
    if (!parent && !SameText(name, "TObject"))
        parent = FindClass("TObject");
    FState->Classes.push_back(std::make_unique<TScriptClass>(std::string(name), parent, std::string(ancestorName)));
    TScriptClass& cls = *FState->Classes.back();
    // The ancestor name is recorded in lower case, so IsAncestorName can accept it as a type name
    // even when no class has that name.
    if (!ancestorName.empty())
        FState->AncestorNames.insert(LowerAscii(ancestorName));
    TSymbol symbol;
    symbol.Kind = TSymbolKind::Class;
    symbol.Class = &cls;
    symbol.Type.Kind = TTypeKind::Object;
    symbol.Type.Class = &cls;
    FState->Symbols[LowerAscii(name)] = std::move(symbol);
    return cls;
}

void TScriptScope::AddObject(std::string_view name, TObjectRef object) {
    // A null object still gets an object-typed variable, only with no class.
    const TScriptClass* cls = object ? object->Class() : nullptr;
    TSymbol symbol;
    symbol.Kind = TSymbolKind::Variable;
    symbol.Type.Kind = TTypeKind::Object;
    symbol.Type.Class = cls;
    FState->Storage.emplace_back(std::move(object));
    symbol.Storage = &FState->Storage.back();
    FState->Symbols[LowerAscii(name)] = std::move(symbol);
}

TScriptClass* TScriptScope::FindClass(std::string_view name) const {
    // An empty name returns null before any lookup, which is how AddClass with no ancestor reaches
    // its TObject fallback.
    if (name.empty())
        return nullptr;
    const TSymbol* s = FState->Find(LowerAscii(name));
    return s && s->Kind == TSymbolKind::Class ? s->Class : nullptr;
}

TValue* TScriptScope::FindVariable(std::string_view name) const {
    const TSymbol* s = FState->Find(LowerAscii(name));
    return s && s->Kind == TSymbolKind::Variable ? s->Storage : nullptr;
}

} // namespace vorax
