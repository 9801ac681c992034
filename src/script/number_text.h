#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorax {

// Delphi's StrToInt forms: blanks before, a sign, decimal digits or $hex / 0x hex.
std::optional<std::int64_t> ParseInteger(std::string_view text);
// Decimal point '.', optional exponent, blanks around; no inf/nan.
std::optional<double> ParseFloat(std::string_view text);

// FloatToStr: general format with 15 significant digits.
std::string FloatToStr(double value);
// Fixed notation with `decimals` digits after the point; rounds the 15-digit decimal form half away from zero.
// Puts a ',' between each group of three digits, counted from the right.
std::string GroupThousands(std::string_view digits);
std::string FloatToFixed(double value, int decimals, bool thousands = false);
// Scientific notation "d.dddE+ddd" with `digits` significant digits, as Format's %e writes it.
std::string FloatToScientific(double value, int digits, int exponentDigits = 3);

// The 15 significant decimal digits of a finite value: digits without trailing zeros ("0" for zero)
// and the exponent of the first digit.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};
TDecimal ToDecimal(double value, int significant = 15);
// Rounds the decimal to `decimals` digits after the point, half away from zero.
TDecimal RoundDecimal(TDecimal value, int decimals);

} // namespace vorax
