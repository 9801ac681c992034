/*
 * Binds names in a parsed program and checks its declarations. Resolve and ResolveRoutine push one
 * FLevels entry per routine, declare its parameters, constants, variables and nested routines with
 * DeclareLevel, resolve the nested routines, then resolve the body, so a body sees every name of
 * its own and of enclosing levels. Lookups go from the innermost level outward, then to the
 * symbols in FState, builtin type names and ancestor names. Fold evaluates constant expressions at
 * compile time. When Resolve ends, the program level's globals, constants and routines are
 * published as symbols.
 */
#include "script/resolver.h"

#include "base/text.h"

namespace vorax {

namespace {

[[noreturn]] void Undeclared(const std::string& name, TScriptPos pos) {
    throw TCompileError("Undeclared identifier: '" + name + "'", pos);
}

} // namespace

void TResolver::Resolve(TRoutine& program) {
    // Level 0 makes DeclareLevel skip parameters and put variables in FState.Storage instead of
    // routine slots.
    program.Level = 0;
    FLevels.push_back({&program, {}, {}});
    DeclareLevel(program);
    for (auto& nested : program.Nested)
        ResolveRoutine(*nested);
    ResolveBlock(*program.Body);
    // Only globals, constants and routines of the program level are published; any other binding
    // kind is skipped.
    for (auto& [key, local] : FLevels.front().Names) {
        TSymbol symbol;
        switch (local.Kind) {
        case TBindKind::Global:
            symbol.Kind = TSymbolKind::Variable;
            symbol.Storage = local.Global;
            symbol.Type = local.Type;
            break;
        case TBindKind::Const:
            symbol.Kind = TSymbolKind::Const;
            symbol.Value = local.Value;
            break;
        case TBindKind::Routine:
            symbol.Kind = TSymbolKind::Routine;
            symbol.Routine = local.Routine;
            break;
        default:
            continue;
        }
        FPublished.emplace_back(key, std::move(symbol));
    }
    FLevels.pop_back();
}

std::vector<std::pair<std::string, TSymbol>> TResolver::Published() const {
    return FPublished;
}

void TResolver::Declare(const std::string& name, TScriptPos pos, TLocalName local) {
    std::string key = LowerAscii(name);
    // Keys are lower-cased, so `X` and `x` clash within one level; a name already used in an outer
    // level is only shadowed, since each level has its own map.
    if (!Current().Names.emplace(key, std::move(local)).second)
        throw TCompileError("Identifier redeclared: '" + name + "'", pos);
}

int TResolver::NewSlot(const TScriptType& type) {
    TRoutine& r = *Current().Routine;
    r.SlotTypes.push_back(type);
    // Returns the slot before counting it, so slot n's type is SlotTypes[n] and the first slot is
    // 0.
    return r.SlotCount++;
}

TScriptType TResolver::ResolveType(TTypeDecl& decl) {
    TScriptType type;
    if (decl.IsArray) {
        type.Kind = TTypeKind::Array;
        type.Dynamic = decl.Dynamic;
        if (!decl.Dynamic) {
            type.Low = FoldRequired(decl.Low).AsInteger();
            type.High = FoldRequired(decl.High).AsInteger();
            // Bounds must be constant: `array[1..10]` has Low 1 and High 10, while High below Low
            // or a span over 10,000,000 is rejected.
            if (type.High < type.Low || type.High - type.Low > 10'000'000)
                throw TCompileError("Invalid array bounds", decl.Pos);
        }
        type.Element = std::make_shared<TScriptType>(decl.Element ? ResolveType(*decl.Element) : TScriptType{});
    } else {
        std::string key = LowerAscii(decl.Name);
        // Name lookup order: builtin type, then class symbol, then type symbol, then ancestor
        // name; anything else is undeclared.
        if (auto kind = BuiltinType(key)) {
            type.Kind = *kind;
        } else if (const TSymbol* s = FState.Find(key); s && s->Kind == TSymbolKind::Class) {
            type.Kind = TTypeKind::Object;
            type.Class = s->Class;
        } else if (s && s->Kind == TSymbolKind::Type) {
            type = s->Type;
        } else if (FState.IsAncestorName(key)) {
            type.Kind = TTypeKind::Object;
        } else {
            Undeclared(decl.Name, decl.Pos);
        }
    }
    decl.Resolved = type;
    return type;
}

void TResolver::DeclareLevel(TRoutine& r) {
    bool main = r.Level == 0;
    if (!main) {
        // MinArgs ends as one past the last parameter without a default: for (a, b = 1, c) it is
        // 3, for (a, b = 1) it is 1.
        r.MinArgs = 0;
        for (std::size_t i = 0; i < r.Params.size(); ++i) {
            auto& p = r.Params[i];
            TLocalName local;
            local.Type = ResolveType(p.Type);
            if (p.Mode == TParamMode::Var || p.Mode == TParamMode::Out) {
                // var and out parameters are numbered from RefCount, separately from local slots;
                // ParamIndex holds whichever number the parameter got.
                local.Kind = TBindKind::Ref;
                local.Slot = r.RefCount++;
                if (p.Default)
                    throw TCompileError("A var parameter cannot have a default value", p.Pos);
            } else {
                local.Kind = TBindKind::Local;
                local.Slot = NewSlot(local.Type);
                if (p.Default)
                    p.Default = std::make_unique<TLiteralExpr>(p.Pos, FoldRequired(p.Default));
            }
            if (!p.Default)
                r.MinArgs = i + 1;
            r.ParamIndex.push_back(local.Slot);
            Declare(p.Name, p.Pos, std::move(local));
        }
        if (r.IsFunction) {
            TScriptType type = ResolveType(r.ReturnType);
            r.ResultType = type.Kind;
            r.ResultSlot = NewSlot(type);
        }
    }
    for (auto& c : r.Consts) {
        TLocalName local;
        local.Kind = TBindKind::Const;
        local.Value = FoldRequired(c.Value);
        Declare(c.Name, c.Pos, std::move(local));
    }
    for (auto& v : r.Vars) {
        TScriptType type = ResolveType(v.Type);
        std::optional<TValue> init;
        if (v.Init)
            init = Coerce(FoldRequired(v.Init), type.Kind);
        for (auto& [name, pos] : v.Names) {
            TLocalName local;
            local.Type = type;
            // Program-level variables live in FState.Storage holding their initial value or the
            // type's default; locals take a slot and may not be initialized.
            if (main) {
                local.Kind = TBindKind::Global;
                FState.Storage.push_back(init ? *init : DefaultValue(type));
                local.Global = &FState.Storage.back();
            } else {
                if (init)
                    throw TCompileError("Local variables cannot be initialized", pos);
                local.Slot = NewSlot(type);
            }
            Declare(name, pos, std::move(local));
        }
    }
    for (auto& nested : r.Nested) {
        if (nested->Forward)
            throw TCompileError("Unsatisfied forward declaration: '" + nested->Name + "'", nested->Pos);
        nested->Level = r.Level + 1;
        TLocalName local;
        local.Kind = TBindKind::Routine;
        local.Routine = nested.get();
        // Nested routines are declared after all constants and variables and before any body is
        // resolved, so sibling routines can call each other.
        Declare(nested->Name, nested->Pos, std::move(local));
    }
}

void TResolver::ResolveRoutine(TRoutine& r) {
    FLevels.push_back({&r, {}, {}});
    DeclareLevel(r);
    for (auto& nested : r.Nested)
        ResolveRoutine(*nested);
    ResolveBlock(*r.Body);
    FLevels.pop_back();
}

// Binds a name without regard to `with`; false when it is unknown.
bool TResolver::Lookup(TNameExpr& n, bool target) {
    // Depth counts the levels between use and declaration: a program-level name (level 0) used in
    // a routine at level 2 gets Depth 2.
    int here = Current().Routine->Level;
    for (auto level = FLevels.rbegin(); level != FLevels.rend(); ++level) {
        TRoutine& owner = *level->Routine;
        // In a function, `result` binds to the result slot, and so does the function's own name
        // when assigned to, unless that level declares the name. A procedure has no result slot,
        // so inside a procedure nested in a function `result` reaches the enclosing function's
        // result.
        if (owner.IsFunction && (n.Key == "result" || (target && n.Key == owner.Key)) && !level->Names.count(n.Key)) {
            n.Bind = TBindKind::Local;
            n.Depth = here - owner.Level;
            n.Slot = owner.ResultSlot;
            n.Type = owner.ResultType;
            return true;
        }
        auto it = level->Names.find(n.Key);
        if (it == level->Names.end())
            continue;
        const TLocalName& local = it->second;
        n.Bind = local.Kind;
        n.Type = local.Type.Kind;
        n.Depth = here - owner.Level;
        n.Slot = local.Slot;
        n.Global = local.Global;
        n.Value = local.Value;
        n.Routine = local.Routine;
        return true;
    }
    // Names found in no level fall back to the symbols FState can find.
    TProgramState* owner = nullptr;
    if (const TSymbol* s = FState.Find(n.Key, &owner)) {
        switch (s->Kind) {
        case TSymbolKind::Const:
            n.Bind = TBindKind::Const;
            n.Value = s->Value;
            break;
        case TSymbolKind::Variable:
            n.Bind = TBindKind::Global;
            n.Global = s->Storage;
            n.Type = s->Type.Kind;
            n.Class = s->Type.Class;
            break;
        case TSymbolKind::Native:
            n.Bind = TBindKind::Native;
            n.Native = s->Native;
            break;
        case TSymbolKind::Class:
            n.Bind = TBindKind::Class;
            n.Class = s->Class;
            n.TypeInfo = s->Type;
            break;
        case TSymbolKind::Type:
            n.Bind = TBindKind::Type;
            n.TypeInfo = s->Type;
            break;
        case TSymbolKind::Routine:
            n.Bind = TBindKind::Routine;
            n.Routine = s->Routine;
            break;
        }
        return true;
    }
    if (auto kind = BuiltinType(n.Key)) {
        n.Bind = TBindKind::Type;
        n.TypeInfo.Kind = *kind;
        return true;
    }
    // An ancestor name binds as a type of the Object kind.
    if (FState.IsAncestorName(n.Key)) {
        n.Bind = TBindKind::Type;
        n.TypeInfo.Kind = TTypeKind::Object;
        return true;
    }
    return false;
}

// Inside `with`, a name is first looked for among the members of the with objects, innermost
// first, at run time; the ordinary binding is the fallback.
void TResolver::BindName(TNameExpr& n, bool target, std::size_t withCount) {
    if (withCount == 0) {
        if (!Lookup(n, target))
            Undeclared(n.Name, n.Pos);
        return;
    }
    // Inside `with`, the name reads the innermost with object's slot at run time, and its fallback
    // is bound the same way to the next outer object, down to the ordinary lookup. With two with
    // objects, n uses WithSlots[1], its fallback WithSlots[0], and that one's fallback the
    // ordinary binding.
    n.Bind = TBindKind::WithMember;
    n.Slot = Current().WithSlots[withCount - 1];
    n.Depth = 0;
    auto fallback = std::make_unique<TNameExpr>(n.Pos, n.Name);
    if (withCount > 1) {
        BindName(*fallback, target, withCount - 1);
        n.Fallback = std::move(fallback);
    } else if (Lookup(*fallback, target)) {
        n.Fallback = std::move(fallback);
    }
}

// Returns the constant value of an expression, or nullopt when any part is not constant. Literals,
// unary, Binary-kind nodes and sets without ranges fold; other kinds such as And, Or, In and calls
// give nullopt.
std::optional<TValue> TResolver::Fold(TExprPtr& e) {
    ResolveExpr(e);
    switch (e->Kind) {
    case TExprKind::Literal:
        return static_cast<TLiteralExpr&>(*e).Value;
    case TExprKind::Unary: {
        auto& u = static_cast<TUnaryExpr&>(*e);
        auto v = Fold(u.Operand);
        if (!v)
            return std::nullopt;
        return u.Op == TTok::Minus ? Negate(*v) : LogicalNot(*v);
    }
    case TExprKind::Binary: {
        auto& b = static_cast<TBinaryExpr&>(*e);
        auto l = Fold(b.Left), r = Fold(b.Right);
        if (!l || !r)
            return std::nullopt;
        return ApplyBinary(b.Op, *l, *r);
    }
    case TExprKind::Set: {
        auto& s = static_cast<TSetExpr&>(*e);
        std::vector<TValue> items;
        for (std::size_t i = 0; i < s.Low.size(); ++i) {
            // A set holding a range, like `[1..3]`, is not folded.
            if (s.High[i])
                return std::nullopt;
            auto v = Fold(s.Low[i]);
            if (!v)
                return std::nullopt;
            items.push_back(*v);
        }
        return MakeArray(0, std::move(items));
    }
    default:
        return std::nullopt;
    }
}

TValue TResolver::FoldRequired(TExprPtr& e) {
    // The position is taken first because Fold receives e by reference and may replace it.
    TScriptPos pos = e->Pos;
    try {
        if (auto v = Fold(e))
            return *v;
    } catch (const TScriptRuntimeError& error) {
        throw TCompileError(error.what(), pos);
    }
    throw TCompileError("Constant expression expected", pos);
}

} // namespace vorax
