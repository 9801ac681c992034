/*
 * Implements the script's Format and FormatFloat. FormatText copies literal characters and, at
 * each '%', parses an optional "index:", '-', width and ".precision", where a number may be '*' to
 * take an integer argument. It then converts the next argument by its type letter and pads it.
 * FormatFloatText chooses the positive, negative or zero section of a pattern, reads its
 * placeholders, literals and exponent, and builds fixed or scientific digits through FloatToFixed.
 * Bad patterns and mismatched arguments throw TScriptRuntimeError with class EConvertError.
 */
#include "script/number_text.h"
#include "script/script_error.h"
#include "script/standard_library.h"

#include <cmath>

namespace vorax {

namespace {

[[noreturn]] void BadFormat(const std::string& format) {
    throw TScriptRuntimeError("Format '" + format + "' invalid or incompatible with argument", "EConvertError");
}

// Text at or beyond the width is left unchanged; "ab" at width 4 gives "  ab", or "ab  " when
// left-aligned.
std::string Pad(std::string text, int width, bool left) {
    if (width > static_cast<int>(text.size()))
        text = left ? text + std::string(static_cast<std::size_t>(width) - text.size(), ' ')
                    : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
    return text;
}

std::string IntegerText(const TValue& v, const std::string& format, int precision, bool hex) {
    if (v.Kind() != TValue::Integer && v.Kind() != TValue::Boolean)
        BadFormat(format);
    // Booleans format as their integer value.
    std::int64_t n = v.AsInteger();
    std::string digits;
    if (hex) {
        // Hex reinterprets the value as 64 unsigned bits, so -1 gives "FFFFFFFFFFFFFFFF" with no
        // sign.
        std::uint64_t u = static_cast<std::uint64_t>(n);
        do {
            digits.insert(digits.begin(), "0123456789ABCDEF"[u & 15]);
            u >>= 4;
        } while (u);
    } else {
        // Negating in unsigned arithmetic keeps the most negative int64 from overflowing; the sign
        // is added back after padding.
        std::uint64_t u = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        digits = std::to_string(u);
    }
    // Precision zero-pads the digits and the sign stays outside them: -5 with precision 3 gives
    // "-005".
    if (precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    return (!hex && n < 0 ? "-" : "") + digits;
}

} // namespace

std::string FormatText(const std::string& format, std::span<const TValue> args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // A lone '%' at the end is an error.
        if (++i >= format.size())
            BadFormat(format);
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        // Takes '*' as the next argument's integer, or reads digits until the value reaches 10000,
        // so "123456" reads 12345 and leaves '6' for the next step. Returns whether anything was
        // read.
        auto readNumber = [&](int& into) {
            if (format[i] == '*') {
                if (next >= args.size())
                    BadFormat(format);
                into = static_cast<int>(args[next++].AsInteger());
                ++i;
                return true;
            }
            bool any = false;
            into = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9' && into < 10000) {
                into = into * 10 + (format[i++] - '0');
                any = true;
            }
            return any;
        };
        int width = -1, precision = -1, number = 0;
        std::size_t start = i;
        // A number followed by ':' is an argument index: "%1:s" sets next to 1, and later
        // specifiers without an index continue from 2. Otherwise i rewinds, so the same digits are
        // read again as the width.
        if (readNumber(number) && i < format.size() && format[i] == ':') {
            next = static_cast<std::size_t>(number);
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        // Without a width it stays -1, meaning no padding.
        if (i < format.size() && !readNumber(width))
            width = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            // A '.' followed by no digits means precision 0.
            if (!readNumber(precision))
                precision = 0;
        }
        if (i >= format.size())
            BadFormat(format);
        // OR with 0x20 lowercases ASCII letters, so "%D" acts as "%d".
        char type = static_cast<char>(format[i] | 0x20);
        if (next >= args.size())
            throw TScriptRuntimeError("No argument for format '" + format + "'", "EConvertError");
        const TValue& v = args[next++];
        std::string text;
        switch (type) {
        case 'd':
        case 'u':
            text = IntegerText(v, format, precision, false);
            break;
        case 'x':
            text = IntegerText(v, format, precision, true);
            break;
        case 's':
            text = v.AsString();
            // Precision truncates strings: "%.3s" of "abcdef" gives "abc".
            if (precision >= 0 && precision < static_cast<int>(text.size()))
                text.resize(static_cast<std::size_t>(precision));
            break;
        case 'f':
        case 'n':
        case 'm':
            if (!v.IsNumber())
                BadFormat(format);
            // Two decimals by default, capped at 18; 'n' and 'm' differ from 'f' only in the true
            // passed as FloatToFixed's third argument.
            text = FloatToFixed(v.AsFloat(), precision < 0 ? 2 : std::min(precision, 18), type != 'f');
            break;
        case 'e':
            if (!v.IsNumber())
                BadFormat(format);
            // Precision defaults to 15 and is clamped to 1..17.
            text = FloatToScientific(v.AsFloat(), precision < 0 ? 15 : std::max(1, std::min(precision, 17)));
            break;
        case 'g':
            if (!v.IsNumber())
                BadFormat(format);
            text = FloatToStr(v.AsFloat());
            break;
        default:
            BadFormat(format);
        }
        // Padding is applied after conversion and never truncates.
        out += width >= 0 ? Pad(text, width, left) : text;
    }
    return out;
}

// FormatFloat: sections "positive;negative;zero"; digits '0' and '#', '.', ',', "E+00", quoted literals.
std::string FormatFloatText(const std::string& format, double value) {
    // Splits on ';' outside quotes and keeps the quote characters, so the second pass still sees
    // literals; "0.00;(0.00)" gives two sections.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    std::string section = sections[0];
    // A non-empty negative section formats the magnitude without a minus sign, since that section
    // writes its own sign. The zero section applies only to an exact 0.
    bool negative = value < 0;
    if (negative && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        value = -value;
        negative = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
        section = sections[2];
    }
    // An empty chosen section, such as an empty format, falls back to FloatToStr.
    if (section.empty())
        return FloatToStr(value);

    std::string prefix, suffix;
    int intZeros = 0, decimals = 0, decimalZeros = 0, expDigits = 0;
    bool seenDigit = false, afterPoint = false, thousands = false, scientific = false, expSign = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"' || c == '\'') {
            std::size_t end = section.find(c, i + 1);
            std::string literal = section.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            (seenDigit ? suffix : prefix) += literal;
            // An unclosed quote makes the rest of the section literal.
            i = end == std::string::npos ? section.size() : end;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-')) {
            scientific = true;
            expSign = section[i + 1] == '+';
            i += 2;
            while (i < section.size() && section[i] == '0') {
                ++expDigits;
                ++i;
            }
            // Steps back one because the loop increments i; "E+00" leaves expDigits at 2.
            --i;
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            if (afterPoint) {
                ++decimals;
                // decimalZeros is the count of decimals up to the last '0', so "0.0#" keeps at
                // least one decimal and at most two.
                if (c == '0')
                    decimalZeros = decimals;
            } else if (c == '0' || intZeros > 0) {
                ++intZeros;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            thousands = true;
        } else {
            (seenDigit ? suffix : prefix) += c;
        }
    }
    std::string number;
    double magnitude = std::fabs(value);
    if (scientific) {
        // The exponent is chosen so the mantissa has `leading` integer digits: 12345 with
        // "00.0E+0" gives exponent 3 and mantissa 12.345, which becomes "12.3E+3".
        int exponent = magnitude == 0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
        int leading = std::max(1, intZeros);
        exponent -= leading - 1;
        double mantissa = magnitude == 0 ? 0 : magnitude / std::pow(10.0, exponent);
        std::string m = FloatToFixed(mantissa, decimals);
        // When rounding adds a digit, as 9.96 with "0.0E+0" turning into "10.0", the exponent is
        // raised and the mantissa redone as "1.0".
        if (m.size() > static_cast<std::size_t>(leading) + (decimals ? decimals + 1 : 0)) { // rounded up to 10.x
            ++exponent;
            m = FloatToFixed(magnitude / std::pow(10.0, exponent), decimals);
        }
        std::string e = std::to_string(std::abs(exponent));
        if (static_cast<int>(e.size()) < expDigits)
            e.insert(0, static_cast<std::size_t>(expDigits) - e.size(), '0');
        // A negative exponent always shows '-'; '+' appears only when the pattern wrote "E+".
        number = m + "E" + (exponent < 0 ? "-" : expSign ? "+" : "") + e;
    } else {
        // Rounds to all decimal placeholders, then drops trailing zeros beyond decimalZeros: 1.5
        // with "0.00#" gives "1.500" and then "1.50".
        number = FloatToFixed(magnitude, decimals, false);
        std::string intPart = number.substr(0, number.find('.'));
        std::string fracPart = number.find('.') == std::string::npos ? "" : number.substr(number.find('.') + 1);
        while (static_cast<int>(fracPart.size()) > decimalZeros && !fracPart.empty() && fracPart.back() == '0')
            fracPart.pop_back();
        // With no integer '0', a zero integer part disappears: 0.5 with "#.00" gives ".50".
        if (intPart == "0" && intZeros == 0)
            intPart.clear();
        if (static_cast<int>(intPart.size()) < intZeros)
            intPart.insert(0, static_cast<std::size_t>(intZeros) - intPart.size(), '0');
        if (thousands)
            intPart = GroupThousands(intPart);
        number = fracPart.empty() ? intPart : intPart + "." + fracPart;
        // A result that rounds to all zeros loses its minus sign, so -0.001 with "0.00" gives
        // "0.00".
        bool allZero = number.find_first_not_of("0.,") == std::string::npos;
        if (allZero)
            negative = false;
    }
    return (negative ? "-" : "") + prefix + number + suffix;
}

} // namespace vorax
