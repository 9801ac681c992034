#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorax {

// Days since 1899-12-30 with the time of day as the fraction, as scripts expect.
using TDateTime = double;

struct TCalendar {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TDateTime EncodeDateTime(const TCalendar& value);
TDateTime EncodeDate(int year, int month, int day);
TCalendar DecodeDateTime(TDateTime value);
bool IsValidDate(int year, int month, int day);

TDateTime Now();

// The fixed forms the system writes: "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss" (24-hour).
std::string FormatDate(TDateTime value);
std::string FormatDateTime(TDateTime value);

// Accepts "yyyy-MM-dd", "yyyy-M-d" and "yyyy/MM/dd", each optionally followed by "H:mm:ss" or "H:mm".
std::optional<TDateTime> ParseDateTime(std::string_view text);

} // namespace vorax
