/*
 * Converts between calendar fields and TDateTime and reads and writes the fixed text forms. A date
 * becomes a day count from 1970-01-01 on the proleptic Gregorian calendar, shifted by
 * kEpochOffset; a time becomes a fraction of the 86400000 ms in a day. Parsing checks the calendar
 * with IsValidDate before encoding.
 */
#include "dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vorax {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
long long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last; 400-year eras of 146097 days then repeat exactly.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Equals -25569, the day count of 1899-12-30 from 1970-01-01; subtracting it makes 1970-based
// counts into TDateTime days.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Reads 1..maxDigits digits; returns false when there are none.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value) {
    // At most maxDigits digits are taken, so "20245" stops after "2024" and the value stays small.
    int digits = 0;
    value = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

} // namespace

// Only years 1..9999. February gets a 29th day in leap years: 2000-02-29 passes, and 1900-02-29
// fails because 1900 is divisible by 100 but not by 400.
bool IsValidDate(int year, int month, int day) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

TDateTime EncodeDateTime(const TCalendar& v) {
    // Example: 1900-01-01 12:00 gives days 2 and time 0.5, so 2.5; 1899-12-29 06:00 gives days -1
    // and time 0.25, so -1.25.
    double days = static_cast<double>(DaysFromCivil(v.Year, v.Month, v.Day) - kEpochOffset);
    double time = (v.Hour * 3600000.0 + v.Minute * 60000.0 + v.Second * 1000.0 + v.Millisecond) / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight, as the format defines.
    return days >= 0 ? days + time : days - time;
}

TDateTime EncodeDate(int year, int month, int day) {
    return EncodeDateTime({year, month, day, 0, 0, 0, 0});
}

TCalendar DecodeDateTime(TDateTime value) {
    // trunc keeps the parts apart for negative values: -1.25 gives whole -1 and fraction 0.25,
    // which decodes back to 1899-12-29 06:00.
    double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    long long ms = std::llround(fraction * 86400000.0);
    // Rounding can reach a full day when the fraction is a hair under 1; the time then wraps to
    // midnight and the day moves one further from zero.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += value >= 0 ? 1 : -1;
    }
    TCalendar c;
    CivilFromDays(static_cast<long long>(whole) + kEpochOffset, c.Year, c.Month, c.Day);
    c.Hour = static_cast<int>(ms / 3600000);
    c.Minute = static_cast<int>(ms / 60000 % 60);
    c.Second = static_cast<int>(ms / 1000 % 60);
    c.Millisecond = static_cast<int>(ms % 1000);
    return c;
}

TDateTime Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms});
}

std::string FormatDate(TDateTime value) {
    TCalendar c = DecodeDateTime(value);
    // Written digit by digit: data files hold many dates, and printf's parsing would dominate.
    if (c.Year < 0 || c.Year > 9999) {
        // Years outside 0..9999 do not fit four digit slots, so snprintf writes them with their
        // sign or extra digits.
        char text[24];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.Year, c.Month, c.Day);
        return text;
    }
    // digit keeps the last decimal digit: for 2024 the four calls see 2, 20, 202 and 2024 and give
    // '2', '0', '2' and '4'.
    const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
    return {digit(c.Year / 1000),
            digit(c.Year / 100),
            digit(c.Year / 10),
            digit(c.Year),
            '-',
            digit(c.Month / 10),
            digit(c.Month),
            '-',
            digit(c.Day / 10),
            digit(c.Day)};
}

std::string FormatDateTime(TDateTime value) {
    TCalendar c = DecodeDateTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.Year, c.Month, c.Day, c.Hour, c.Minute,
                  c.Second);
    return text;
}

std::optional<TDateTime> ParseDateTime(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    TCalendar c;
    // One to four year digits, then '-' or '/'; the day must follow the same separator, so
    // "2024-03/05" is refused.
    if (!ReadNumber(text, pos, 4, c.Year) || pos >= text.size() || (text[pos] != '-' && text[pos] != '/'))
        return std::nullopt;
    char separator = text[pos++];
    if (!ReadNumber(text, pos, 2, c.Month) || pos >= text.size() || text[pos++] != separator ||
        !ReadNumber(text, pos, 2, c.Day))
        return std::nullopt;
    if (!IsValidDate(c.Year, c.Month, c.Day))
        return std::nullopt;
    std::size_t afterDate = pos;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    // A time is read only after at least one blank and only when text remains: "2024-03-05 9:07"
    // takes a time, while "2024-03-05T09:00" fails at the final length check.
    if (pos < text.size() && pos > afterDate) {
        if (!ReadNumber(text, pos, 2, c.Hour) || pos >= text.size() || text[pos++] != ':' ||
            !ReadNumber(text, pos, 2, c.Minute))
            return std::nullopt;
        // Seconds are optional and stay 0; milliseconds are never read.
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, c.Second))
                return std::nullopt;
        }
        if (c.Hour > 23 || c.Minute > 59 || c.Second > 59)
            return std::nullopt;
    }
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos != text.size())
        return std::nullopt;
    return EncodeDateTime(c);
}

} // namespace vorax
