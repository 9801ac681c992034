/*
 * Implements TValue's converting reads and type names, the copy, move and destroy helpers for its
 * heap-owning union members, and MakeArray. Each As* read maps the value's kinds by variant-style
 * rules, such as True reading as -1 and Empty as zero or an empty string. Every unsupported kind
 * ends in CannotConvert, which throws EVariantTypeCastError naming the source type.
 */
#include "script/value.h"

#include "base/text.h"
#include "script/number_text.h"
#include "script/script_error.h"

#include <cmath>

namespace vorax {

namespace {

// Builds a message such as Could not convert variant of type (Null) into type (Integer). It is
// marked noreturn, so the switches need no return after it.
[[noreturn]] void CannotConvert(const TValue& value, const char* target) {
    throw TScriptRuntimeError(std::string("Could not convert variant of type (") + value.TypeName() + ") into type (" +
                                  target + ")",
                              "EVariantTypeCastError");
}

} // namespace

const char* TValue::TypeName() const {
    switch (Kind()) {
    case Empty:
        return "Empty";
    case Null:
        return "Null";
    case Boolean:
        return "Boolean";
    case Integer:
        return "Int64";
    case Float:
        return "Double";
    case String:
        return "String";
    case Object:
        return "Object";
    case Class:
        return "Class";
    case Procedure:
        return "Procedure";
    case Array:
        return "Array";
    }
    return "Unknown";
}

std::int64_t TValue::AsInteger() const {
    switch (Kind()) {
    case Empty:
        return 0;
    case Boolean:
        return Bool() ? -1 : 0;
    case Integer:
        return Int();
    // Rounds with std::nearbyint in the current rounding mode, which rounds ties to even by
    // default: 2.5 gives 2 and 3.5 gives 4. A NaN fails both comparisons and throws.
    case Float: {
        double d = std::nearbyint(Dbl());
        if (!(d > -9.3e18 && d < 9.3e18))
            CannotConvert(*this, "Int64");
        return static_cast<std::int64_t>(d);
    }
    // Text is tried as an integer first and then as a float rounded the same way. So "7" gives 7,
    // and a text ParseFloat accepts, such as 2.5, gives 2.
    case String: {
        if (auto i = ParseInteger(Str()))
            return *i;
        if (auto f = ParseFloat(Str()); f && *f > -9.3e18 && *f < 9.3e18)
            return static_cast<std::int64_t>(std::nearbyint(*f));
        CannotConvert(*this, "Integer");
    }
    default:
        CannotConvert(*this, "Integer");
    }
}

double TValue::AsFloat() const {
    switch (Kind()) {
    case Empty:
        return 0;
    case Boolean:
        return Bool() ? -1 : 0;
    case Integer:
        return static_cast<double>(Int());
    case Float:
        return Dbl();
    // The float parse comes first here, so any text both parsers accept yields ParseFloat's
    // result. The integer parse handles only texts that ParseFloat rejects.
    case String: {
        if (auto f = ParseFloat(Str()))
            return *f;
        if (auto i = ParseInteger(Str()))
            return static_cast<double>(*i);
        CannotConvert(*this, "Double");
    }
    default:
        CannotConvert(*this, "Double");
    }
}

std::string TValue::AsString() const {
    switch (Kind()) {
    case Empty:
        return {};
    case Boolean:
        return Bool() ? "True" : "False";
    case Integer:
        return std::to_string(Int());
    case Float:
        return FloatToStr(Dbl());
    case String:
        return Str();
    default:
        CannotConvert(*this, "String");
    }
}

bool TValue::AsBoolean() const {
    switch (Kind()) {
    case Empty:
        return false;
    case Boolean:
        return Bool();
    case Integer:
        return Int() != 0;
    case Float:
        return Dbl() != 0;
    // Text is matched against true and false through SameText, then read as a number, where any
    // non-zero number is true.
    case String: {
        if (SameText(Str(), "true"))
            return true;
        if (SameText(Str(), "false"))
            return false;
        if (auto f = ParseFloat(Str()))
            return *f != 0;
        CannotConvert(*this, "Boolean");
    }
    default:
        CannotConvert(*this, "Boolean");
    }
}

TScriptObject* TValue::AsObject() const {
    if (Kind() == Object)
        return Obj().get();
    CannotConvert(*this, "Object");
}

// Placement-constructs the heavy member named by other's kind into this value's raw storage, so
// this value must not hold a live heavy member. Other kinds copy the 64-bit word, which also
// carries Boolean, Float and Class payloads.
void TValue::CopyFrom(const TValue& other) {
    switch (other.FKind) {
    case String:
        new (&FStr) std::string(other.FStr);
        break;
    case Object:
        new (&FObj) TObjectRef(other.FObj);
        break;
    case Procedure:
        new (&FProc) TProcedureRef(other.FProc);
        break;
    case Array:
        new (&FArr) TArrayRef(other.FArr);
        break;
    default:
        FInt = other.FInt;
        break;
    }
}

// Leaves other in its own kind with a moved-from member, which its destructor still releases.
void TValue::MoveFrom(TValue&& other) noexcept {
    switch (other.FKind) {
    case String:
        new (&FStr) std::string(std::move(other.FStr));
        break;
    case Object:
        new (&FObj) TObjectRef(std::move(other.FObj));
        break;
    case Procedure:
        new (&FProc) TProcedureRef(std::move(other.FProc));
        break;
    case Array:
        new (&FArr) TArrayRef(std::move(other.FArr));
        break;
    default:
        FInt = other.FInt;
        break;
    }
}

// Runs the destructor of the active heavy member but leaves FKind as it is; callers such as Reset
// set the kind afterwards.
void TValue::DestroyHeavy() noexcept {
    switch (FKind) {
    case String:
        FStr.~basic_string();
        break;
    case Object:
        FObj.~TObjectRef();
        break;
    case Procedure:
        FProc.~TProcedureRef();
        break;
    case Array:
        FArr.~TArrayRef();
        break;
    default:
        break;
    }
}

// ElementKind stays 0, so arrays made here hold Variant elements.
TValue MakeArray(std::int64_t low, std::vector<TValue> items) {
    auto data = std::make_shared<TArrayData>();
    data->Low = low;
    data->Items = std::move(items);
    return TValue(std::move(data));
}

} // namespace vorax
