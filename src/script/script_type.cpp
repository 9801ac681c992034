/*
 * Maps type names to kinds, builds default values and converts values to a declared kind.
 * BuiltinType matches a fixed table of lower-case names. DefaultValue gives each kind its zero
 * value; for static arrays it first charges their size against the script memory budget, then
 * recurses into the element type. CoerceInPlace rewrites a value to fit a kind, cutting integers
 * down to the target's width, and Coerce is the same conversion on a copy.
 */
#include "script/script_type.h"

#include "script/run_watch.h"
#include "script/script_error.h"

#include <array>
#include <utility>

namespace vorax {

std::optional<TTypeKind> BuiltinType(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TTypeKind>, 26> kTypes{{
        {"integer", TTypeKind::Integer},   {"longint", TTypeKind::Integer},    {"smallint", TTypeKind::Integer},
        {"shortint", TTypeKind::Integer},  {"cardinal", TTypeKind::Cardinal},  {"longword", TTypeKind::Cardinal},
        {"int64", TTypeKind::Int64},       {"byte", TTypeKind::Byte},          {"word", TTypeKind::Word},
        {"double", TTypeKind::Float},      {"extended", TTypeKind::Float},     {"real", TTypeKind::Float},
        {"single", TTypeKind::Float},      {"currency", TTypeKind::Float},     {"tdatetime", TTypeKind::Float},
        {"tdate", TTypeKind::Float},       {"ttime", TTypeKind::Float},        {"string", TTypeKind::String},
        {"ansistring", TTypeKind::String}, {"widestring", TTypeKind::String},  {"shortstring", TTypeKind::String},
        {"char", TTypeKind::Char},         {"ansichar", TTypeKind::Char},      {"boolean", TTypeKind::Boolean},
        {"variant", TTypeKind::Variant},   {"olevariant", TTypeKind::Variant},
    }};
    // The comparison is exact, so the caller must lower-case first: "integer" finds Integer, but
    // "Integer" finds nothing.
    for (const auto& [typeName, kind] : kTypes)
        if (typeName == name)
            return kind;
    return std::nullopt;
}

TValue DefaultValue(const TScriptType& type) {
    switch (type.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Cardinal:
    case TTypeKind::Int64:
    case TTypeKind::Byte:
    case TTypeKind::Word:
        return TValue(0);
    case TTypeKind::Float:
        return TValue(0.0);
    case TTypeKind::String:
    case TTypeKind::Char:
        return TValue(std::string());
    case TTypeKind::Boolean:
        return TValue(false);
    case TTypeKind::Object:
        return TValue(TObjectRef());
    case TTypeKind::Array: {
        std::vector<TValue> items;
        // A static array with High >= Low gets High - Low + 1 default elements; Low 1, High 3
        // gives three. Dynamic arrays and empty ranges start with no items.
        if (!type.Dynamic && type.High >= type.Low) {
            // The count is charged before anything is allocated and is computed in unsigned 64-bit
            // arithmetic, so Low -2, High 2 still gives 5 without int overflow.
            ReserveScriptMemory(static_cast<std::uint64_t>(type.High) - static_cast<std::uint64_t>(type.Low) + 1,
                                sizeof(TValue));
            items.assign(static_cast<std::size_t>(type.High - type.Low + 1),
                         type.Element ? DefaultValue(*type.Element) : TValue());
        }
        // Dynamic arrays always start at low bound 0; static arrays keep their declared Low.
        TValue array = MakeArray(type.Dynamic ? 0 : type.Low, std::move(items));
        // The element kind is stored on the array itself, and the Array case of CoerceInPlace
        // carries it across.
        if (type.Element)
            array.Arr()->ElementKind = static_cast<std::uint8_t>(type.Element->Kind);
        return array;
    }
    case TTypeKind::Variant:
        break;
    }
    return TValue();
}

void CoerceInPlace(TValue& value, TTypeKind kind) {
    switch (kind) {
    case TTypeKind::Variant:
        return;
    case TTypeKind::Integer:
        // An Integer whose value fits in 32 bits is left alone; anything else goes through
        // AsInteger and is cut to 32 bits, so 4294967297 becomes 1.
        if (value.Kind() != TValue::Integer || value.Int() != static_cast<std::int32_t>(value.Int()))
            value = TValue(std::int64_t{static_cast<std::int32_t>(value.AsInteger())});
        return;
    case TTypeKind::Cardinal:
        // These kinds always rebuild the value, keeping the low 32, 8 or 16 bits as unsigned: -1
        // as Byte becomes 255, and 300 becomes 44.
        value = TValue(std::int64_t{static_cast<std::uint32_t>(value.AsInteger())});
        return;
    case TTypeKind::Byte:
        value = TValue(std::int64_t{static_cast<std::uint8_t>(value.AsInteger())});
        return;
    case TTypeKind::Word:
        value = TValue(std::int64_t{static_cast<std::uint16_t>(value.AsInteger())});
        return;
    case TTypeKind::Int64:
        if (value.Kind() != TValue::Integer)
            value = TValue(value.AsInteger());
        return;
    case TTypeKind::Float:
        if (value.Kind() != TValue::Float)
            value = TValue(value.AsFloat());
        return;
    case TTypeKind::String:
        if (value.Kind() != TValue::String)
            value = TValue(value.AsString());
        return;
    case TTypeKind::Char:
        // An integer becomes a one-character string of its low byte, so 321 and 65 give the same
        // character.
        if (value.Kind() == TValue::Integer)
            value = TValue(std::string(1, static_cast<char>(value.Int())));
        else if (value.Kind() != TValue::String)
            value = TValue(value.AsString());
        return;
    case TTypeKind::Boolean:
        if (value.Kind() != TValue::Boolean)
            value = TValue(value.AsBoolean());
        return;
    case TTypeKind::Object:
        // Object and class values pass unchanged, and Empty or Null become a null object. Anything
        // else throws EInvalidCast, which a script's try ... except can handle.
        if (value.Kind() == TValue::Object || value.Kind() == TValue::Class)
            return;
        if (value.Kind() == TValue::Empty || value.Kind() == TValue::Null) {
            value = TValue(TObjectRef());
            return;
        }
        throw TScriptRuntimeError(std::string("Incompatible types: an object is expected, not ") + value.TypeName(),
                                  "EInvalidCast");
    case TTypeKind::Array:
        if (value.Kind() == TValue::Array) {
            std::uint8_t elementKind = value.Arr()->ElementKind;
            // The array is rebuilt through MakeArray from its own low bound and items, and the
            // element kind, which MakeArray does not take, is copied across afterwards.
            value = MakeArray(value.Arr()->Low, value.Arr()->Items);
            value.Arr()->ElementKind = elementKind;
            return;
        }
        throw TScriptRuntimeError("Incompatible types: an array is expected", "EInvalidCast");
    }
}

TValue Coerce(TValue value, TTypeKind kind) {
    CoerceInPlace(value, kind);
    return value;
}

} // namespace vorax
