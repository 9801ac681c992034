#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "dates.h"

namespace vorax {

enum class TFieldType { Integer, Float, Date, Text };

// A value that does not convert to its field's type, or a misuse of a record set.
class TDataSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class TConversionError : public TDataSetError {
public:
    using TDataSetError::TDataSetError;
};

// Null, an integer, a float or date (days as TDateTime), or GBK text.
using TMemValue = std::variant<std::monostate, std::int32_t, double, std::string>;

// The text forms of the file formats: decimal integers, general floats with "." and up to
// 15 significant digits, dates "yyyy-MM-dd"; null reads as the empty text.
std::string MemValueToText(const TMemValue& value, TFieldType type);
// Empty text gives null for every type; texts are cut to `size` bytes. Throws TConversionError.
TMemValue MemValueFromText(std::string_view text, TFieldType type, int size, std::string_view fieldName);
std::string FormatFloatGeneral(double value);

class TMemDataSet;

// A field of a record set, reading and writing the current record.
class TMemField {
public:
    TMemField(TMemDataSet& owner, std::string name, TFieldType type, int size, int index, bool visible);

    const std::string& FieldName() const { return FName; }
    TFieldType DataType() const { return FType; }
    // Bytes for text fields; 0 for the others.
    int Size() const { return FSize; }
    int Index() const { return FIndex; }
    bool Visible() const { return FVisible; }

    bool IsNull() const;
    std::string AsString() const;
    std::int32_t AsInteger() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    TMemValue Value() const;

    void SetAsString(std::string_view text);
    void SetAsInteger(std::int32_t value);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void Clear();

private:
    void Store(TMemValue value);

    TMemDataSet& FOwner;
    std::string FName;
    TFieldType FType;
    int FSize;
    int FIndex;
    bool FVisible;
};

} // namespace vorax
