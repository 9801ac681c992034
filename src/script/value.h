/*
 * Declares TValue, the script's dynamically typed value, as a tag byte plus an anonymous union.
 * The Class kind and every kind below String are plain words that are copied bit for bit. String,
 * Object, Procedure and Array own a std::string or a shared pointer. The constructors
 * placement-construct that member, and the destructor or Reset must destroy it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace vorax {

class TScriptObject;
class TScriptClass;
struct TRoutine;
struct TProgramState;

struct TNull {};
struct TClassRef {
    // A class reference is a bare pointer, so it lives in the scalar word and is copied without
    // ownership.
    const TScriptClass* Class = nullptr;
};
// A script procedure as a value (`@Proc`); it dies quietly with the program that defines it.
struct TProcedureRef {
    // Held as a weak pointer, so a procedure value never keeps its program state alive.
    std::weak_ptr<TProgramState> State;
    const TRoutine* Routine = nullptr;
};
struct TArrayData;
using TObjectRef = std::shared_ptr<TScriptObject>;
using TArrayRef = std::shared_ptr<TArrayData>;

// The dynamically typed value of the script language; conversions follow Delphi variants.
// A hand-made tagged union: scalars copy as plain bits, which keeps the interpreter's hot paths short.
class TValue {
public:
    enum TKind : std::uint8_t { Empty, Null, Boolean, Integer, Float, String, Object, Class, Procedure, Array };

    TValue() : FKind(Empty) { FInt = 0; }
    TValue(bool v) : FKind(Boolean) {
        // FInt is zeroed first so all eight bytes are defined, since the scalar copy paths copy
        // FInt even for a Boolean.
        FInt = 0;
        FBool = v;
    }
    TValue(int v) : FKind(Integer) { FInt = v; }
    TValue(std::int64_t v) : FKind(Integer) { FInt = v; }
    TValue(double v) : FKind(Float) { FDbl = v; }
    TValue(std::string v) : FKind(String) { new (&FStr) std::string(std::move(v)); }
    TValue(std::string_view v) : FKind(String) { new (&FStr) std::string(v); }
    TValue(const char* v) : FKind(String) { new (&FStr) std::string(v); }
    TValue(TNull) : FKind(Null) { FInt = 0; }
    TValue(TObjectRef v) : FKind(Object) { new (&FObj) TObjectRef(std::move(v)); }
    TValue(TClassRef v) : FKind(Class) { FCls = v.Class; }
    TValue(TProcedureRef v) : FKind(Procedure) { new (&FProc) TProcedureRef(std::move(v)); }
    TValue(TArrayRef v) : FKind(Array) { new (&FArr) TArrayRef(std::move(v)); }

    TValue(const TValue& other) : FKind(other.FKind) {
        // The test FKind < String || FKind == Class picks the scalar kinds and relies on the
        // enumerator order, in which Empty through Float come before String.
        if (FKind < String || FKind == Class)
            FInt = other.FInt;
        else
            CopyFrom(other);
    }
    TValue(TValue&& other) noexcept : FKind(other.FKind) {
        if (FKind < String || FKind == Class)
            FInt = other.FInt;
        else
            MoveFrom(std::move(other));
    }
    TValue& operator=(const TValue& other) {
        if (this != &other) {
            if (FKind < String || FKind == Class) {
                if (other.FKind < String || other.FKind == Class) {
                    FKind = other.FKind;
                    FInt = other.FInt;
                    return *this;
                }
            } else if (FKind == String && other.FKind == String) {
                FStr = other.FStr;
                return *this;
            }
            // Copies other before Reset, so this value keeps its old contents if the copy throws.
            // A source living inside this value's own array or object also survives the reset.
            TValue copy(other);
            Reset();
            new (this) TValue(std::move(copy));
        }
        return *this;
    }
    TValue& operator=(TValue&& other) noexcept {
        if (this != &other) {
            // Scalar-to-scalar and string-to-string moves reuse the existing storage. Any other
            // mix destroys the old member and move-constructs the new one in place.
            if ((FKind < String || FKind == Class) && (other.FKind < String || other.FKind == Class)) {
                FKind = other.FKind;
                FInt = other.FInt;
                return *this;
            }
            if (FKind == String && other.FKind == String) {
                FStr = std::move(other.FStr);
                return *this;
            }
            Reset();
            new (this) TValue(std::move(other));
        }
        return *this;
    }
    ~TValue() {
        if (FKind >= String && FKind != Class)
            DestroyHeavy();
    }

    TKind Kind() const { return FKind; }
    bool IsNumber() const { return FKind == Integer || FKind == Float; }

    // Unchecked access for code that tested Kind() first.
    bool Bool() const { return FBool; }
    std::int64_t Int() const { return FInt; }
    double Dbl() const { return FDbl; }
    const std::string& Str() const { return FStr; }
    std::string& Str() { return FStr; }
    const TObjectRef& Obj() const { return FObj; }
    const TScriptClass* Cls() const { return FCls; }
    const TProcedureRef& Proc() const { return FProc; }
    const TArrayRef& Arr() const { return FArr; }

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
    // Destroys any heavy member and leaves the value as a scalar Empty, so placement new may
    // follow.
    void Reset() {
        if (FKind >= String && FKind != Class)
            DestroyHeavy();
        FKind = Empty;
        FInt = 0;
    }
    void CopyFrom(const TValue& other);
    void MoveFrom(TValue&& other) noexcept;
    void DestroyHeavy() noexcept;

    TKind FKind;
    // Only the member named by FKind is alive. The string and shared-pointer members are never
    // default-constructed, so code that sets FKind to a heavy kind must also construct that
    // member.
    union {
        bool FBool;
        std::int64_t FInt;
        double FDbl;
        const TScriptClass* FCls;
        std::string FStr;
        TObjectRef FObj;
        TProcedureRef FProc;
        TArrayRef FArr;
    };
};

// TTypeKind is only declared here, and ElementKind holds its values as a raw byte.
enum class TTypeKind : std::uint8_t;

struct TArrayData {
    std::int64_t Low = 0;
    std::vector<TValue> Items;
    // What stored elements convert to (TTypeKind); 0 is Variant.
    std::uint8_t ElementKind = 0;
};

TValue MakeArray(std::int64_t low, std::vector<TValue> items);

} // namespace vorax
