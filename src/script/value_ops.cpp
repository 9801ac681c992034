/*
 * Implements the script language's binary and unary operators on TValue. ApplyBinary sends
 * comparisons to Compare, which answers -1, 0, 1, or 2 when the values do not order. For the other
 * operators it first handles Null spreading, string concatenation and Boolean logic, and then
 * hands the rest to Arithmetic. Arithmetic converts both operands with Numeric and chooses integer
 * or float math. Integer add, subtract, multiply and negate go through uint64 so that overflow
 * wraps instead of being undefined. Failures throw TScriptRuntimeError with an exception class
 * name that scripts can catch.
 */
#include "script/value_ops.h"

#include "script/script_error.h"

#include <cmath>

namespace vorax {

namespace {

// True for Integer, Boolean and Empty. LogicalNot handles Boolean before calling this, so there
// only Integer and Empty reach the bitwise-not branch.
bool IsIntegral(const TValue& v) {
    auto k = v.Kind();
    return k == TValue::Integer || k == TValue::Boolean || k == TValue::Empty;
}

// A string beside a number converts to a number: an integer when it reads as one.
TValue Numeric(const TValue& v) {
    if (v.Kind() == TValue::String) {
        double f = v.AsFloat();
        // The string becomes an Integer only when its value is whole, lies below 9e18 (inside
        // int64, so the cast is defined) and its text has no '.', 'e' or 'E'. For example, "12"
        // gives Integer 12, "12.0" gives Float 12.0 and "1e3" gives Float 1000.
        if (f == std::floor(f) && std::fabs(f) < 9e18 && v.Str().find_first_of(".eE") == std::string::npos)
            return TValue(static_cast<std::int64_t>(f));
        return TValue(f);
    }
    // Boolean and Empty are turned into integers through AsInteger.
    if (v.Kind() == TValue::Boolean || v.Kind() == TValue::Empty)
        return TValue(v.AsInteger());
    if (v.IsNumber())
        return v;
    // Any kind that is neither string, Boolean, Empty nor number throws here.
    throw TScriptRuntimeError(std::string("Invalid variant operation on type (") + v.TypeName() + ")",
                              "EVariantInvalidOpError");
}

TValue Arithmetic(TBinaryOp op, const TValue& a0, const TValue& b0) {
    // Both operands are converted before the operator is chosen. For example, "3" * 4 becomes
    // Integer 12.
    TValue a = Numeric(a0), b = Numeric(b0);
    // Integer math is used only when both operands are Integer after conversion. "2.5" * 2 goes to
    // float math.
    bool ints = a.Kind() == TValue::Integer && b.Kind() == TValue::Integer;
    switch (op) {
    case TBinaryOp::Add:
        // The sum is taken in uint64, so INT64_MAX + 1 wraps to INT64_MIN instead of being
        // undefined behaviour.
        if (ints)
            return TValue(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Int()) + static_cast<std::uint64_t>(b.Int())));
        return TValue(a.AsFloat() + b.AsFloat());
    case TBinaryOp::Sub:
        if (ints)
            return TValue(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Int()) - static_cast<std::uint64_t>(b.Int())));
        return TValue(a.AsFloat() - b.AsFloat());
    case TBinaryOp::Mul:
        if (ints)
            return TValue(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Int()) * static_cast<std::uint64_t>(b.Int())));
        return TValue(a.AsFloat() * b.AsFloat());
    // Division always gives a float, even for two integers. For example, 7 / 2 gives 3.5.
    case TBinaryOp::Divide: {
        double d = b.AsFloat();
        // A zero divisor throws EZeroDivide, whether it is 0, 0.0 or "0".
        if (d == 0)
            throw TScriptRuntimeError("Floating point division by zero", "EZeroDivide");
        return TValue(a.AsFloat() / d);
    }
    default:
        break;
    }
    // The remaining operators work on AsInteger of both operands, so float operands are turned
    // into integers here.
    std::int64_t x = a.AsInteger(), y = b.AsInteger();
    switch (op) {
    case TBinaryOp::IntDiv:
    case TBinaryOp::Mod:
        if (y == 0)
            throw TScriptRuntimeError("Division by zero", "EDivByZero");
        // A divisor of -1 is handled apart because INT64_MIN / -1 overflows. The quotient is the
        // wrapped negation and the remainder is 0.
        if (y == -1)
            return TValue(op == TBinaryOp::Mod ? std::int64_t{0}
                                               : static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(x)));
        // C++ division truncates toward zero and the remainder takes the dividend's sign. For
        // example, -7 div 2 is -3 and -7 mod 2 is -1.
        return TValue(op == TBinaryOp::IntDiv ? x / y : x % y);
    case TBinaryOp::Shl:
        // Shift counts of 64 or more, or below 0, give 0 because such shifts are undefined in C++.
        // The shift is done on uint64, so Shr is logical: -1 shr 60 gives 15.
        return TValue(y >= 64 || y < 0 ? std::int64_t{0}
                                       : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << y));
    case TBinaryOp::Shr:
        return TValue(y >= 64 || y < 0 ? std::int64_t{0}
                                       : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) >> y));
    // Two Booleans never reach here, because ApplyBinary answers them as logic. A Boolean beside a
    // number is combined bitwise.
    case TBinaryOp::And:
        return TValue(x & y);
    case TBinaryOp::Or:
        return TValue(x | y);
    case TBinaryOp::Xor:
        return TValue(x ^ y);
    default:
        break;
    }
    // Only operators outside both switches reach this point, that is, the comparisons, which
    // ApplyBinary answers itself.
    throw TScriptRuntimeError("Invalid operation", "EVariantInvalidOpError");
}

// -1, 0, 1; or 2 when the values do not order (objects, Null).
int Compare(const TValue& a, const TValue& b) {
    auto ka = a.Kind(), kb = b.Kind();
    // Two strings compare bytewise and case-sensitively.
    if (ka == TValue::String && kb == TValue::String) {
        int c = a.Str().compare(b.Str());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (ka == TValue::Integer && kb == TValue::Integer)
        return a.Int() < b.Int() ? -1 : a.Int() > b.Int() ? 1 : 0;
    // Null equals only Null. Against anything else the answer is 2, so Eq, Lt, Le, Gt and Ge are
    // false and Ne is true.
    if (ka == TValue::Null || kb == TValue::Null)
        return ka == kb ? 0 : 2;
    // Objects, classes and procedures compare by identity only. Mixed kinds, or different
    // identities, give 2.
    if (ka == TValue::Object || kb == TValue::Object || ka == TValue::Class || kb == TValue::Class ||
        ka == TValue::Procedure || kb == TValue::Procedure) {
        if (ka != kb)
            return 2;
        if (ka == TValue::Object)
            return a.Obj() == b.Obj() ? 0 : 2;
        if (ka == TValue::Class)
            return a.Cls() == b.Cls() ? 0 : 2;
        // Two procedure values are equal when they hold the same Routine.
        return a.Proc().Routine == b.Proc().Routine ? 0 : 2;
    }
    // Arrays throw even when compared with another array.
    if (ka == TValue::Array || kb == TValue::Array)
        throw TScriptRuntimeError("Invalid variant operation on type (Array)", "EVariantInvalidOpError");
    // False orders before True.
    if (ka == TValue::Boolean && kb == TValue::Boolean)
        return a.Bool() == b.Bool() ? 0 : (a.Bool() ? 1 : -1);
    // Empty equals the empty string and orders below every other string.
    if (ka == TValue::Empty && kb == TValue::String)
        return b.Str().empty() ? 0 : -1;
    if (kb == TValue::Empty && ka == TValue::String)
        return a.Str().empty() ? 0 : 1;
    // The remaining mixed kinds compare as numbers. So "10" against 9 gives 1, whereas "10"
    // against "9" gives -1 through the string branch.
    TValue x = Numeric(a), y = Numeric(b);
    if (x.Kind() == TValue::Integer && y.Kind() == TValue::Integer)
        return x.Int() < y.Int() ? -1 : x.Int() > y.Int() ? 1 : 0;
    double dx = x.AsFloat(), dy = y.AsFloat();
    // When either value is NaN, neither test holds and the answer is 0.
    return dx < dy ? -1 : dx > dy ? 1 : 0;
}

} // namespace

bool ValuesEqual(const TValue& left, const TValue& right) {
    // Unordered pairs (answer 2) count as not equal.
    return Compare(left, right) == 0;
}

TValue ApplyBinary(TBinaryOp op, const TValue& a, const TValue& b) {
    switch (op) {
    case TBinaryOp::Eq:
        return TValue(Compare(a, b) == 0);
    case TBinaryOp::Ne:
        return TValue(Compare(a, b) != 0);
    case TBinaryOp::Lt:
        // Lt requires exactly -1, so unordered values give false.
        return TValue(Compare(a, b) == -1);
    case TBinaryOp::Le: {
        int c = Compare(a, b);
        // Le accepts -1 or 0 but not 2. Ge below works the same way.
        return TValue(c == -1 || c == 0);
    }
    case TBinaryOp::Gt:
        return TValue(Compare(a, b) == 1);
    case TBinaryOp::Ge: {
        int c = Compare(a, b);
        return TValue(c == 1 || c == 0);
    }
    default:
        break;
    }
    // Null in any non-comparison operator gives Null, before any conversion or error.
    if (a.Kind() == TValue::Null || b.Kind() == TValue::Null)
        return TValue(TNull{});
    // Two strings concatenate only under Add. Other operators convert them to numbers: "6" - "2"
    // gives 4.
    if (op == TBinaryOp::Add && a.Kind() == TValue::String && b.Kind() == TValue::String)
        return TValue(a.Str() + b.Str());
    // Empty beside a string also concatenates, through AsString of both.
    if (op == TBinaryOp::Add && ((a.Kind() == TValue::String && b.Kind() == TValue::Empty) ||
                                 (a.Kind() == TValue::Empty && b.Kind() == TValue::String)))
        return TValue(a.AsString() + b.AsString());
    // Two Booleans give Boolean logic; Xor is true when they differ.
    if ((op == TBinaryOp::And || op == TBinaryOp::Or || op == TBinaryOp::Xor) && a.Kind() == TValue::Boolean &&
        b.Kind() == TValue::Boolean) {
        bool x = a.Bool(), y = b.Bool();
        return TValue(op == TBinaryOp::And ? (x && y) : op == TBinaryOp::Or ? (x || y) : (x != y));
    }
    return Arithmetic(op, a, b);
}

// Null stays Null.
TValue Negate(const TValue& v) {
    if (v.Kind() == TValue::Null)
        return v;
    TValue n = Numeric(v);
    if (n.Kind() == TValue::Integer)
        return TValue(static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(n.Int())));
    return TValue(-n.Dbl());
}

// Booleans get logical not, and Null stays Null.
TValue LogicalNot(const TValue& v) {
    if (v.Kind() == TValue::Boolean)
        return TValue(!v.Bool());
    if (v.Kind() == TValue::Null)
        return v;
    // Integer, Empty and String operands get bitwise complement of their integer value. For
    // example, not 0 gives -1 and not "5" gives -6.
    if (IsIntegral(v) || v.Kind() == TValue::String)
        return TValue(~Numeric(v).AsInteger());
    // Other kinds, floats among them, are negated through AsBoolean.
    return TValue(!v.AsBoolean());
}

} // namespace vorax
