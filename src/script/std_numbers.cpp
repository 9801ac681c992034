/*
 * Registers the numeric routines: conversions between floats, integers and text, rounding,
 * arithmetic helpers, Random, and the High/Low/Inc/Dec ordinal helpers. Each is added through Fn
 * as a plain native. Inc and Dec pass mask 1 so that their first argument is written back after
 * Step changes it. Float-to-integer results pass through ToInt64, and failing math raises
 * EInvalidOp script errors. Random and Randomize share the engine's generator.
 */
#include "script/standard_library.h"

#include "script/number_text.h"
#include "script/script_engine.h"
#include "script/script_error.h"
#include "script/value_ops.h"

#include <cmath>

namespace vorax {

namespace {

using TArgs = std::span<TValue>;

void Fn(TScriptScope& scope, const char* name, int minArgs, int maxArgs, TPlainNative body, std::uint32_t varMask = 0) {
    scope.AddPlainFunction(name, body, minArgs, maxArgs, varMask);
}

// The bounds sit just inside the int64 range so the cast below is defined; NaN fails the negated
// test and raises EInvalidOp as well.
std::int64_t ToInt64(double d) {
    if (!(d > -9.2e18 && d < 9.2e18))
        throw TScriptRuntimeError("Invalid floating point operation", "EInvalidOp");
    return static_cast<std::int64_t>(d);
}

// Arrays report their stored low bound and low + count - 1, so an empty array with low 0 has High
// -1. Strings are 1-based, so High equals the length and is 0 when the string is empty.
TValue Bound(const TValue& v, bool high) {
    if (v.Kind() == TValue::Array) {
        const TArrayData& a = *v.Arr();
        return TValue(high ? a.Low + static_cast<std::int64_t>(a.Items.size()) - 1 : a.Low);
    }
    if (v.Kind() == TValue::String)
        return TValue(high ? static_cast<std::int64_t>(v.Str().size()) : std::int64_t{1});
    throw TScriptRuntimeError("Array or string expected", "EInvalidCast");
}

// Steps target in place by the given amount, default 1. A one-character string moves its byte code
// and wraps within a char. Any other value becomes an integer, and the sum is done in uint64 so it
// wraps instead of overflowing signed arithmetic.
TValue Step(TValue& target, const TValue* by, int sign) {
    std::int64_t n = by ? by->AsInteger() : 1;
    if (target.Kind() == TValue::String && target.Str().size() == 1)
        target = TValue(std::string(1, static_cast<char>(static_cast<unsigned char>(target.Str()[0]) + sign * n)));
    else
        target = TValue(static_cast<std::int64_t>(static_cast<std::uint64_t>(target.AsInteger()) +
                                                  static_cast<std::uint64_t>(sign * n)));
    return TValue();
}

} // namespace

void RegisterNumberRoutines(TScriptScope& scope) {
    scope.AddConst("MaxInt", TValue(std::int64_t{2147483647}));
    Fn(scope, "FloatToStr", 1, 1, [](TCallContext&, TArgs a) { return TValue(FloatToStr(a[0].AsFloat())); });
    Fn(scope, "CurrToStr", 1, 1,
       [](TCallContext&, TArgs a) { return TValue(FloatToStr(std::nearbyint(a[0].AsFloat() * 10000) / 10000)); });
    Fn(scope, "StrToFloat", 1, 1, [](TCallContext&, TArgs a) {
        std::string s = a[0].AsString();
        auto v = ParseFloat(s);
        if (!v)
            throw TScriptRuntimeError("'" + s + "' is not a valid floating point value", "EConvertError");
        return TValue(*v);
    });
    Fn(scope, "StrToFloatDef", 2, 2, [](TCallContext&, TArgs a) {
        auto v = ParseFloat(a[0].AsString());
        return TValue(v ? *v : a[1].AsFloat());
    });
    Fn(scope, "FormatFloat", 2, 2,
       [](TCallContext&, TArgs a) { return TValue(FormatFloatText(a[0].AsString(), a[1].AsFloat())); });
    Fn(scope, "Round", 1, 1, [](TCallContext&, TArgs a) {
        if (a[0].Kind() == TValue::Integer)
            return a[0];
        // nearbyint under the default rounding mode sends halves to the even neighbour, so 2.5
        // gives 2 and 3.5 gives 4. Integer arguments return unchanged above, which avoids a trip
        // through double that would lose precision above 2^53.
        return TValue(ToInt64(std::nearbyint(a[0].AsFloat())));
    });
    Fn(scope, "Trunc", 1, 1, [](TCallContext&, TArgs a) {
        if (a[0].Kind() == TValue::Integer)
            return a[0];
        return TValue(ToInt64(std::trunc(a[0].AsFloat())));
    });
    // Int and Frac stay floats, and Frac keeps the sign: -1.25 gives -0.25.
    Fn(scope, "Int", 1, 1, [](TCallContext&, TArgs a) { return TValue(std::trunc(a[0].AsFloat())); });
    Fn(scope, "Frac", 1, 1, [](TCallContext&, TArgs a) {
        double d = a[0].AsFloat();
        return TValue(d - std::trunc(d));
    });
    Fn(scope, "Abs", 1, 1, [](TCallContext&, TArgs a) {
        if (a[0].Kind() == TValue::Integer)
            return TValue(a[0].Int() < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(a[0].Int()))
                                         : a[0].Int());
        return TValue(std::fabs(a[0].AsFloat()));
    });
    Fn(scope, "Sqr", 1, 1, [](TCallContext&, TArgs a) {
        // Integer squares multiply in uint64 and wrap modulo 2^64 rather than switching to float.
        if (a[0].Kind() == TValue::Integer)
            return TValue(static_cast<std::int64_t>(static_cast<std::uint64_t>(a[0].Int()) *
                                                    static_cast<std::uint64_t>(a[0].Int())));
        double d = a[0].AsFloat();
        return TValue(d * d);
    });
    Fn(scope, "Sqrt", 1, 1, [](TCallContext&, TArgs a) {
        double d = a[0].AsFloat();
        if (d < 0)
            throw TScriptRuntimeError("Invalid floating point operation", "EInvalidOp");
        return TValue(std::sqrt(d));
    });
    Fn(scope, "Power", 2, 2, [](TCallContext&, TArgs a) { return TValue(std::pow(a[0].AsFloat(), a[1].AsFloat())); });
    Fn(scope, "Exp", 1, 1, [](TCallContext&, TArgs a) { return TValue(std::exp(a[0].AsFloat())); });
    Fn(scope, "Ln", 1, 1, [](TCallContext&, TArgs a) {
        double d = a[0].AsFloat();
        if (d <= 0)
            throw TScriptRuntimeError("Invalid floating point operation", "EInvalidOp");
        return TValue(std::log(d));
    });
    Fn(scope, "Pi", 0, 0, [](TCallContext&, TArgs) { return TValue(M_PI); });
    Fn(scope, "Odd", 1, 1, [](TCallContext&, TArgs a) { return TValue((a[0].AsInteger() & 1) != 0); });
    // Comparisons go through ApplyBinary, so any pair it can order works; on a tie, Max and Min
    // both return the first argument.
    Fn(scope, "Max", 2, 2,
       [](TCallContext&, TArgs a) { return ApplyBinary(TBinaryOp::Lt, a[0], a[1]).Bool() ? a[1] : a[0]; });
    Fn(scope, "Min", 2, 2,
       [](TCallContext&, TArgs a) { return ApplyBinary(TBinaryOp::Gt, a[0], a[1]).Bool() ? a[1] : a[0]; });
    Fn(scope, "Random", 0, 1, [](TCallContext& c, TArgs a) {
        // With no argument, returns a float in [0,1). With n, returns an integer in 0..n-1, and an
        // n of zero or below gives 0.
        if (a.empty())
            return TValue(std::uniform_real_distribution<double>(0, 1)(c.Engine.Random()));
        std::int64_t n = a[0].AsInteger();
        if (n <= 0)
            return TValue(0);
        return TValue(std::uniform_int_distribution<std::int64_t>(0, n - 1)(c.Engine.Random()));
    });
    Fn(scope, "Randomize", 0, 0, [](TCallContext& c, TArgs) {
        // Reseeds the engine's generator, the same one Random draws from.
        c.Engine.Random().seed(std::random_device{}());
        return TValue();
    });
    Fn(scope, "High", 1, 1, [](TCallContext&, TArgs a) { return Bound(a[0], true); });
    Fn(scope, "Low", 1, 1, [](TCallContext&, TArgs a) { return Bound(a[0], false); });
    // Mask 1 marks argument 0 as written back, which is how Step's in-place change reaches the
    // caller's variable.
    Fn(
        scope, "Inc", 1, 2, [](TCallContext&, TArgs a) { return Step(a[0], a.size() > 1 ? &a[1] : nullptr, 1); }, 1u);
    Fn(
        scope, "Dec", 1, 2, [](TCallContext&, TArgs a) { return Step(a[0], a.size() > 1 ? &a[1] : nullptr, -1); }, 1u);
}

} // namespace vorax
