/*
 * Converts field values between the TMemValue variant and text, and lets a TMemField read and
 * write one column of its owner's current record. Parsing goes through the helpers in the unnamed
 * namespace. They trim, accept a leading '+', require the whole text to parse and throw
 * TConversionError naming the field. Getters ask the owning TMemDataSet for the current value and
 * convert it. Setters convert to the field's type and pass the result to Store, which writes
 * through SetCurrentValue, so they throw unless the owner is in edit or insert mode.
 */
#include "mem_field.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "memdata.h"
#include "text.h"

namespace vorax {

namespace {

std::string_view TrimView(std::string_view text) {
    // Every byte up to ' ' counts as blank, control characters included.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

[[noreturn]] void ThrowConversion(std::string_view text, std::string_view fieldName, const char* what) {
    throw TConversionError("'" + std::string(text) + "' is not a valid " + what + " value for field " +
                           std::string(fieldName));
}

std::int32_t ParseInteger(std::string_view text, std::string_view fieldName) {
    std::string_view digits = TrimView(text);
    // std::from_chars rejects a leading '+', so it is dropped here, while '-' stays; a value
    // outside 32 bits yields an error code and throws.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        ThrowConversion(text, fieldName, "integer");
    return value;
}

double ParseFloat(std::string_view text, std::string_view fieldName) {
    std::string_view digits = TrimView(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also accepts "inf" and "nan", which the isfinite test rejects; the decimal point
    // is always '.', whatever the locale.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        ThrowConversion(text, fieldName, "floating point");
    return value;
}

} // namespace

std::string FormatFloatGeneral(double value) {
    // Both 0.0 and -0.0 compare equal to 0 and give "0".
    if (value == 0)
        return "0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // "1e+20" / "1e-05" become "1E20" / "1E-5", the form scripts and older files use.
    std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    bool negative = exponent.front() == '-';
    // The exponent's leading '+', '-' and zeros are skipped, and a '-' is put back only when the
    // exponent was negative.
    std::size_t first = exponent.find_first_not_of("+-0");
    return mantissa + "E" + (negative ? "-" : "") + (first == std::string::npos ? "0" : exponent.substr(first));
}

std::string MemValueToText(const TMemValue& value, TFieldType type) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return std::to_string(*integer);
    if (const auto* number = std::get_if<double>(&value))
        return type == TFieldType::Date ? FormatDate(*number) : FormatFloatGeneral(*number);
    return {};
}

TMemValue MemValueFromText(std::string_view text, TFieldType type, int size, std::string_view fieldName) {
    // Empty text gives null for every type, Text included, but blank text such as " " trims to
    // nothing in the numeric parsers and throws.
    if (text.empty())
        return std::monostate{};
    switch (type) {
    case TFieldType::Integer:
        return ParseInteger(text, fieldName);
    case TFieldType::Float:
        return ParseFloat(text, fieldName);
    case TFieldType::Date: {
        std::optional<TDateTime> date = ParseDateTime(TrimView(text));
        if (!date)
            ThrowConversion(text, fieldName, "date");
        // The time of day is dropped: 45000.75 is stored as 45000.
        return std::floor(*date);
    }
    case TFieldType::Text:
        // Text is stored untrimmed and cut by CutGbk to at most size bytes.
        return CutGbk(text, static_cast<std::size_t>(size));
    }
    return std::monostate{};
}

TMemField::TMemField(TMemDataSet& owner, std::string name, TFieldType type, int size, int index, bool visible)
    : FOwner(owner), FName(std::move(name)), FType(type), FSize(type == TFieldType::Text ? size : 0), FIndex(index),
      FVisible(visible) {}

TMemValue TMemField::Value() const {
    return FOwner.CurrentValue(FIndex);
}

bool TMemField::IsNull() const {
    if (FType == TFieldType::Text) {
        const auto text = FOwner.CurrentText(FIndex);
        // For text fields an empty string counts as null, so IsNull cannot tell the two apart.
        return !text || text->empty();
    }
    const TMemValue value = Value();
    if (const auto* text = std::get_if<std::string>(&value))
        return text->empty();
    return std::holds_alternative<std::monostate>(value);
}

std::string TMemField::AsString() const {
    // A stored text is copied once, straight from the record.
    if (FType == TFieldType::Text)
        return std::string(FOwner.CurrentText(FIndex).value_or(std::string_view()));
    return MemValueToText(Value(), FType);
}

std::int32_t TMemField::AsInteger() const {
    const TMemValue value = Value();
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer;
    if (const auto* number = std::get_if<double>(&value))
        return static_cast<std::int32_t>(*number);
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty())
        return ParseInteger(*text, FName);
    return 0;
}

double TMemField::AsFloat() const {
    const TMemValue value = Value();
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer;
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty())
        return ParseFloat(*text, FName);
    return 0;
}

TDateTime TMemField::AsDateTime() const {
    const TMemValue value = Value();
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty()) {
        // A date held as text keeps its time of day here, unlike MemValueFromText, which floors
        // it. Any other value is read as days through AsFloat, so null gives 0.
        std::optional<TDateTime> date = ParseDateTime(Trim(*text));
        if (!date)
            ThrowConversion(*text, FName, "date");
        return *date;
    }
    return AsFloat();
}

void TMemField::SetAsString(std::string_view text) {
    Store(MemValueFromText(text, FType, FSize, FName));
}

void TMemField::SetAsInteger(std::int32_t value) {
    // Float and Date fields store the integer as a double; text fields go through SetAsString, so
    // the digits are cut to the field size.
    if (FType == TFieldType::Integer)
        Store(value);
    else if (FType == TFieldType::Text)
        SetAsString(std::to_string(value));
    else
        Store(static_cast<double>(value));
}

void TMemField::SetAsFloat(double value) {
    // Non-finite values are rejected for every type before anything is stored.
    if (!std::isfinite(value))
        throw TConversionError("Invalid floating point value for field " + FName);
    switch (FType) {
    case TFieldType::Integer:
        // The range test runs before rounding, so 2147483647.4 is accepted and rounds to
        // 2147483647, while 2147483647.6 throws.
        if (value < -2147483648.0 || value > 2147483647.0)
            throw TConversionError(FormatFloatGeneral(value) + " is out of range for field " + FName);
        Store(static_cast<std::int32_t>(std::lround(value)));
        break;
    case TFieldType::Float:
        Store(value);
        break;
    case TFieldType::Date:
        Store(std::floor(value));
        break;
    case TFieldType::Text:
        SetAsString(FormatFloatGeneral(value));
        break;
    }
}

void TMemField::SetAsDateTime(TDateTime value) {
    // Text fields keep the time of day through FormatDateTime. Other types go through SetAsFloat,
    // so a Date field floors the value and an Integer field rounds it.
    if (FType == TFieldType::Text)
        SetAsString(FormatDateTime(value));
    else
        SetAsFloat(value);
}

void TMemField::Clear() {
    Store(std::monostate{});
}

void TMemField::Store(TMemValue value) {
    FOwner.SetCurrentValue(FIndex, std::move(value));
}

} // namespace vorax
