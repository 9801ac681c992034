/*
 * Resolves assignment targets to their storage and writes values into them. Address maps a local,
 * a var-parameter reference, a global, or a single-index element of a stored array to the TValue
 * it holds, and returns null for anything without storage of its own. Assign uses Address for
 * plain names and converts each value to the declared kind before storing it. An indexed target
 * tries these in order: an indexed property reached through a member, one reached through a `with`
 * object, a string character, an element of a nested array, and an object's default indexed
 * property; anything else fails.
 */
#include "script/interpreter.h"

#include "script/script_class.h"

namespace vorax {

namespace {

// True when storing the value into a variable of the kind needs no conversion.
bool SameKind(const TValue& v, TTypeKind kind) {
    switch (kind) {
    case TTypeKind::Variant:
        return true;
    // Integer accepts only values that survive narrowing to 32 bits, so 3000000000 fails here and
    // is passed to CoerceInPlace. Int64 accepts any integer value. Unlisted kinds return false.
    case TTypeKind::Integer:
        return v.Kind() == TValue::Integer && v.Int() == static_cast<std::int32_t>(v.Int());
    case TTypeKind::Int64:
        return v.Kind() == TValue::Integer;
    case TTypeKind::Float:
        return v.Kind() == TValue::Float;
    case TTypeKind::String:
        return v.Kind() == TValue::String;
    case TTypeKind::Boolean:
        return v.Kind() == TValue::Boolean;
    default:
        return false;
    }
}

} // namespace

TValue* TInterpreter::Address(const TExpr& e, TFrame& frame) {
    if (e.Kind == TExprKind::Name) {
        auto& n = static_cast<const TNameExpr&>(e);
        switch (n.Bind) {
        // A local lives in the frame Depth levels out. A Ref slot holds a pointer to the caller's
        // storage, and a global carries its own address in the node.
        case TBindKind::Local:
            return &FrameAt(frame, n.Depth).Slots[n.Slot];
        case TBindKind::Ref:
            return FrameAt(frame, n.Depth).Refs[n.Slot];
        case TBindKind::Global:
            return n.Global;
        default:
            return nullptr;
        }
    }
    if (e.Kind == TExprKind::Index) {
        auto& x = static_cast<const TIndexExpr&>(e);
        // Only a single index qualifies, and never through a member, because a member may be an
        // indexed property; callers then take their slower paths.
        if (x.Indices.size() != 1 || x.Object->Kind == TExprKind::Member)
            return nullptr;
        TValue* base = Address(*x.Object, frame);
        if (!base || base->Kind() != TValue::Array)
            return nullptr;
        TArrayData& data = *base->Arr();
        // Indices are shifted by the array's low bound: with Low 1 and three items, index 3 maps
        // to position 2, while index 4 raises ERangeError.
        std::int64_t i = Eval(*x.Indices[0], frame).AsInteger() - data.Low;
        if (i < 0 || i >= static_cast<std::int64_t>(data.Items.size()))
            Fail(x.Pos, "Range check error", "ERangeError");
        return &data.Items[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void TInterpreter::Assign(const TExpr& target, TValue value, TFrame& frame) {
    switch (target.Kind) {
    case TExprKind::Name: {
        auto& n = static_cast<const TNameExpr&>(target);
        if (n.Bind == TBindKind::WithMember) {
            // The `with` object sits in a slot of the current frame. FindMember requires the
            // member only when there is no fallback binding; if the member is missing, the
            // fallback target is assigned instead.
            const TValue& object = frame.Slots[n.Slot];
            if (FindMember(object, n.Name, n.Key, n.Cache, n.Pos, !n.Fallback))
                SetMember(object, n.Name, n.Key, n.Cache, value, n.Pos);
            else
                Assign(*n.Fallback, std::move(value), frame);
            return;
        }
        TValue* slot = n.Bind == TBindKind::Local ? &FrameAt(frame, n.Depth).Slots[n.Slot] : Address(n, frame);
        if (!slot)
            Fail(n.Pos, "Left side cannot be assigned to");
        // A value already of the declared kind is stored unchanged; any other value is converted
        // first.
        if (!SameKind(value, n.Type))
            CoerceInPlace(value, n.Type);
        *slot = std::move(value);
        return;
    }
    case TExprKind::Member: {
        auto& m = static_cast<const TMemberExpr&>(target);
        SetMember(Eval(*m.Object, frame), m.Name, m.Key, m.Cache, value, m.Pos);
        return;
    }
    case TExprKind::Index: {
        auto& x = static_cast<const TIndexExpr&>(target);
        std::vector<TValue> indices;
        // The indices are evaluated once, before the object expression, and every path below
        // reuses them.
        EvalArgs(x.Indices, frame, indices);
        if (x.Object->Kind == TExprKind::Member) {
            auto& m = static_cast<const TMemberExpr&>(*x.Object);
            TValue object = Eval(*m.Object, frame);
            const TMember* member = FindMember(object, m.Name, m.Key, m.Cache, m.Pos, true);
            if (member->Kind == TMemberKind::IndexedProperty) {
                if (!member->SetIndexed)
                    Fail(m.Pos, "Property '" + m.Name + "' is read-only");
                member->SetIndexed(*object.Obj(), indices, value);
                return;
            }
        }
        if (auto [object, member] = WithIndexedProperty(*x.Object, frame); member) {
            if (!member->SetIndexed)
                Fail(x.Pos, "Property '" + member->Name + "' is read-only");
            member->SetIndexed(*object->Obj(), indices, value);
            return;
        }
        TValue* base = Address(*x.Object, frame);
        // A target with no storage is evaluated into a temporary, so a default indexed property
        // can still be set on an object that a call returned.
        TValue temp;
        if (!base) {
            temp = Eval(*x.Object, frame);
            base = &temp;
        }
        // String characters are 1-based: for 'abc', indices 1 to 3 are valid. Only the first
        // character of the assigned value is stored, and an empty value stores a zero byte.
        if (base->Kind() == TValue::String && indices.size() == 1) {
            std::int64_t i = indices[0].AsInteger();
            std::string& s = base->Str();
            if (i < 1 || i > static_cast<std::int64_t>(s.size()))
                Fail(x.Pos, "Range check error", "ERangeError");
            std::string c = value.AsString();
            s[static_cast<std::size_t>(i - 1)] = c.empty() ? '\0' : c[0];
            return;
        }
        if (base->Kind() == TValue::Array) {
            TArrayData* data = base->Arr().get();
            // Every index except the last walks down through nested arrays, each checked against
            // its own low bound and required to hold an array. The last index picks the element,
            // which is converted to that array's element kind.
            for (std::size_t k = 0; k + 1 < indices.size(); ++k) {
                std::int64_t i = indices[k].AsInteger() - data->Low;
                if (i < 0 || i >= static_cast<std::int64_t>(data->Items.size()) ||
                    data->Items[static_cast<std::size_t>(i)].Kind() != TValue::Array)
                    Fail(x.Pos, "Range check error", "ERangeError");
                data = data->Items[static_cast<std::size_t>(i)].Arr().get();
            }
            std::int64_t i = indices.back().AsInteger() - data->Low;
            if (i < 0 || i >= static_cast<std::int64_t>(data->Items.size()))
                Fail(x.Pos, "Range check error", "ERangeError");
            CoerceInPlace(value, static_cast<TTypeKind>(data->ElementKind));
            data->Items[static_cast<std::size_t>(i)] = std::move(value);
            return;
        }
        if (base->Kind() == TValue::Object && base->Obj()) {
            const TMember* def = base->Obj()->Class()->DefaultProperty();
            if (def && def->SetIndexed) {
                def->SetIndexed(*base->Obj(), indices, value);
                return;
            }
        }
        Fail(x.Pos, "Array type required");
    }
    default:
        Fail(target.Pos, "Left side cannot be assigned to");
    }
}

} // namespace vorax
