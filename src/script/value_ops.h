#pragma once

#include "script/value.h"

namespace vorax {

enum class TBinaryOp : std::uint8_t {
    Add,
    Sub,
    Mul,
    Divide,
    IntDiv,
    Mod,
    Shl,
    Shr,
    And,
    Or,
    Xor,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge
};

// Delphi variant arithmetic and comparison: strings concatenate with strings and convert to
// numbers beside numbers; Null spreads through arithmetic and compares unequal to everything but Null.
TValue ApplyBinary(TBinaryOp op, const TValue& left, const TValue& right);
TValue Negate(const TValue& value);
TValue LogicalNot(const TValue& value);
// Equality as `case` labels and `in` use it.
bool ValuesEqual(const TValue& left, const TValue& right);

} // namespace vorax
