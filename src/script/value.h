#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorax {

class TScriptObject;
class TScriptClass;
struct TRoutine;
struct TProgramState;

struct TNull {};
struct TClassRef {
    const TScriptClass* Class = nullptr;
};
// A script procedure as a value (`@Proc`); it dies quietly with the program that defines it.
struct TProcedureRef {
    std::weak_ptr<TProgramState> State;
    const TRoutine* Routine = nullptr;
};
struct TArrayData;
using TObjectRef = std::shared_ptr<TScriptObject>;
using TArrayRef = std::shared_ptr<TArrayData>;

// The dynamically typed value of the script language; conversions follow Delphi variants.
class TValue {
public:
    enum TKind : std::uint8_t { Empty, Null, Boolean, Integer, Float, String, Object, Class, Procedure, Array };

    TValue() = default;
    TValue(bool v) : FData(v) {}
    TValue(int v) : FData(std::int64_t{v}) {}
    TValue(std::int64_t v) : FData(v) {}
    TValue(double v) : FData(v) {}
    TValue(std::string v) : FData(std::move(v)) {}
    TValue(std::string_view v) : FData(std::string(v)) {}
    TValue(const char* v) : FData(std::string(v)) {}
    TValue(TNull v) : FData(v) {}
    TValue(TObjectRef v) : FData(std::move(v)) {}
    TValue(TClassRef v) : FData(v) {}
    TValue(TProcedureRef v) : FData(std::move(v)) {}
    TValue(TArrayRef v) : FData(std::move(v)) {}

    TKind Kind() const { return static_cast<TKind>(FData.index()); }
    bool IsNumber() const { return Kind() == Integer || Kind() == Float; }

    // Unchecked access for code that tested Kind() first.
    bool Bool() const { return std::get<bool>(FData); }
    std::int64_t Int() const { return std::get<std::int64_t>(FData); }
    double Dbl() const { return std::get<double>(FData); }
    const std::string& Str() const { return std::get<std::string>(FData); }
    std::string& Str() { return std::get<std::string>(FData); }
    const TObjectRef& Obj() const { return std::get<TObjectRef>(FData); }
    const TScriptClass* Cls() const { return std::get<TClassRef>(FData).Class; }
    const TProcedureRef& Proc() const { return std::get<TProcedureRef>(FData); }
    const TArrayRef& Arr() const { return std::get<TArrayRef>(FData); }

    // Converting reads; they throw TScriptRuntimeError when the value does not convert.
    std::int64_t AsInteger() const;
    double AsFloat() const;
    std::string AsString() const;
    bool AsBoolean() const;
    // nil reads as a null object.
    TScriptObject* AsObject() const;

    // The Delphi variant type name, for messages.
    const char* TypeName() const;

private:
    std::variant<std::monostate, TNull, bool, std::int64_t, double, std::string, TObjectRef, TClassRef,
                 TProcedureRef, TArrayRef>
        FData;
};

enum class TTypeKind : std::uint8_t;

struct TArrayData {
    std::int64_t Low = 0;
    std::vector<TValue> Items;
    // What stored elements convert to (TTypeKind); 0 is Variant.
    std::uint8_t ElementKind = 0;
};

TValue MakeArray(std::int64_t low, std::vector<TValue> items);

} // namespace vorax
