/*
 * Converts between text and numbers in the script's formats. The parsers check the whole text and
 * return nullopt on any bad character or overflow. Formatting goes through TDecimal. ToDecimal
 * prints the double with a fixed number of significant digits and splits the result into sign,
 * digit string and exponent. RoundDecimal cuts that to a number of places after the point, and
 * FloatToStr, FloatToFixed and FloatToScientific lay the digits out.
 */
#include "script/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorax {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int d = base == 16 ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0)
            return std::nullopt;
        // This check runs before the multiply-add, so value * base + d never passes UINT64_MAX.
        if (value > (UINT64_MAX - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base))
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    // Decimal text must fit int64, and a negative number may be one larger, so
    // "-9223372036854775808" is accepted. Hex text is limited only by the unsigned check above.
    if (base == 10 && value > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0))
        return std::nullopt;
    std::int64_t result = static_cast<std::int64_t>(value);
    return negative ? -result : result;
}

std::optional<double> ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // The 400-character cap bounds the copy. The character filter rejects words such as inf and
    // nan, as well as hex and commas, before strtod sees them.
    if (text.empty() || text.size() > 400)
        return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // strtod must consume the whole text, so "1.2.3" fails. A result that overflows to infinity is
    // rejected.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TDecimal ToDecimal(double value, int significant) {
    TDecimal result;
    if (value == 0 || !std::isfinite(value)) {
        result.Digits = "0";
        return result;
    }
    char buffer[64];
    // With significant - 1 places after the point, %e writes exactly `significant` digits. For
    // example, 1234.5 at 15 digits prints "1.23450000000000e+03", which gives Digits "12345" and
    // Exponent 3 once trailing zeros are trimmed.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    const char* p = buffer;
    if (*p == '-') {
        result.Negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            result.Digits += *p;
    if (*p == 'e')
        result.Exponent = std::atoi(p + 1);
    while (result.Digits.size() > 1 && result.Digits.back() == '0')
        result.Digits.pop_back();
    return result;
}

TDecimal RoundDecimal(TDecimal value, int decimals) {
    // Digits kept: those before the point plus `decimals` after it.
    int keep = value.Exponent + 1 + decimals;
    // For example, Digits "12345" with Exponent 3 (1234.5) and 0 decimals gives keep 4. The digit
    // at index 4 is '5', so the result rounds up to "1235".
    if (keep >= static_cast<int>(value.Digits.size()))
        return value;
    // A negative keep means the first digit lies at least two places below the last kept one, so
    // the value rounds to zero. When keep is 0, the first digit alone decides: 0.6 at 0 decimals
    // empties Digits, then the carry below makes "1" with Exponent 0.
    if (keep < 0) {
        value.Digits = "0";
        value.Exponent = 0;
        return value;
    }
    bool up = value.Digits[static_cast<std::size_t>(keep)] >= '5';
    value.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            char& c = value.Digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        // A carry through all nines adds a leading 1. For example, 9.99 at 1 decimal becomes
        // "000", then "1000" with Exponent 1, which is 10.0.
        if (i < 0) {
            value.Digits.insert(value.Digits.begin(), '1');
            ++value.Exponent;
        }
    }
    while (value.Digits.size() > 1 && value.Digits.back() == '0')
        value.Digits.pop_back();
    // A result of zero is normalised and loses its sign, so "-0" is never produced.
    if (value.Digits.empty() || value.Digits == "0") {
        value.Digits = "0";
        value.Exponent = 0;
        value.Negative = false;
    }
    return value;
}

std::string FloatToStr(double value) {
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    TDecimal d = ToDecimal(value);
    if (d.Digits == "0")
        return "0";
    std::string out = d.Negative ? "-" : "";
    // E notation is used from Exponent 15 up and below -5. For example, 1e15 gives "1E15", while
    // 0.00001234 (Exponent -5) stays fixed as "0.00001234".
    if (d.Exponent >= 15 || d.Exponent < -5) {
        out += d.Digits[0];
        if (d.Digits.size() > 1)
            out += "." + d.Digits.substr(1);
        out += "E" + std::to_string(d.Exponent);
        return out;
    }
    if (d.Exponent < 0)
        return out + "0." + std::string(static_cast<std::size_t>(-d.Exponent - 1), '0') + d.Digits;
    // Short digit strings are padded with zeros. For example, 12000 has Digits "12" and Exponent
    // 4, which gives "12000".
    std::size_t intDigits = static_cast<std::size_t>(d.Exponent) + 1;
    if (d.Digits.size() <= intDigits)
        return out + d.Digits + std::string(intDigits - d.Digits.size(), '0');
    return out + d.Digits.substr(0, intDigits) + "." + d.Digits.substr(intDigits);
}

std::string GroupThousands(std::string_view digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before position i when the number of digits left from i on is a multiple of
        // 3. For example, "1234567" gives "1,234,567". The input must be digits only, with no
        // sign.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FloatToFixed(double value, int decimals, bool thousands) {
    if (!std::isfinite(value))
        return FloatToStr(value);
    TDecimal d = RoundDecimal(ToDecimal(value), decimals);
    std::string intPart, fracPart;
    // One character is added for each position from Exponent down to 0. When Exponent is negative
    // the loop does not run, and the integer part becomes "0".
    for (int i = d.Exponent; i >= 0; --i) {
        std::size_t index = static_cast<std::size_t>(d.Exponent - i);
        intPart += index < d.Digits.size() ? d.Digits[index] : '0';
    }
    if (intPart.empty())
        intPart = "0";
    for (int i = 1; i <= decimals; ++i) {
        // A negative index stands for a leading zero after the point. For example, 0.05 at 2
        // decimals has Digits "5" and Exponent -2, which gives "0.05".
        int index = d.Exponent + i;
        fracPart +=
            index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(index)] : '0';
    }
    if (thousands)
        intPart = GroupThousands(intPart);
    std::string out = d.Negative ? "-" : "";
    out += intPart;
    if (decimals > 0)
        out += "." + fracPart;
    return out;
}

std::string FloatToScientific(double value, int digits, int exponentDigits) {
    if (!std::isfinite(value))
        return FloatToStr(value);
    if (digits < 1)
        digits = 1;
    // ToDecimal is asked for at most 17 digits. resize then pads the trimmed digits back with
    // zeros to `digits`. For example, 1.5 with 3 digits gives "1.50E+000".
    TDecimal d = ToDecimal(value, digits > 17 ? 17 : digits);
    std::string mantissa = d.Digits;
    mantissa.resize(static_cast<std::size_t>(digits), '0');
    std::string out = d.Negative ? "-" : "";
    out += mantissa[0];
    if (digits > 1)
        out += "." + mantissa.substr(1);
    std::string exp = std::to_string(d.Exponent < 0 ? -d.Exponent : d.Exponent);
    // The exponent is padded with zeros to exponentDigits, and its sign is always written.
    if (static_cast<int>(exp.size()) < exponentDigits)
        exp.insert(0, static_cast<std::size_t>(exponentDigits) - exp.size(), '0');
    out += std::string("E") + (d.Exponent < 0 ? "-" : "+") + exp;
    return out;
}

} // namespace vorax
