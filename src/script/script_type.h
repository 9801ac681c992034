#pragma once

#include "script/value.h"

#include <memory>
#include <optional>
#include <string_view>

namespace vorax {

enum class TTypeKind : std::uint8_t {
    Variant,
    Integer,
    Cardinal,
    Int64,
    Byte,
    Word,
    Float,
    String,
    Char,
    Boolean,
    Object,
    Array
};

// A declared type: what a variable starts as and what values stored into it convert to.
struct TScriptType {
    TTypeKind Kind = TTypeKind::Variant;
    const TScriptClass* Class = nullptr;
    // Arrays: bounds (a dynamic array has Dynamic set and starts empty) and the element type.
    std::int64_t Low = 0, High = -1;
    bool Dynamic = false;
    std::shared_ptr<TScriptType> Element;
};

// The built-in type names (lower case), or nothing.
std::optional<TTypeKind> BuiltinType(std::string_view lowerName);
TValue DefaultValue(const TScriptType& type);
// Converts a value stored into a variable of the kind; arrays are copied (static arrays are values).
TValue Coerce(TValue value, TTypeKind kind);
void CoerceInPlace(TValue& value, TTypeKind kind);

} // namespace vorax
