/*
 * Registers the date and time routines scripts call, which all work on day-count doubles: the
 * integer part is the day and the fraction is the time of day. Each routine is a plain native
 * added through Fn. Reading routines decode with DecodeDateTime, while Decode and FormatDateTime
 * first reject values outside a fixed day range with EConvertError. FormatDateTimeText walks a
 * format string by runs of the same letter and builds the output piece by piece. Now, Date and
 * Time read the clock from the engine's context.
 */
#include "script/standard_library.h"

#include "base/dates.h"
#include "base/text.h"
#include "script/script_engine.h"
#include "script/script_error.h"

#include <cmath>
#include <cstdio>

namespace vorax {

namespace {

using TArgs = std::span<TValue>;

// A thin wrapper so each registration below fits on one line. A set bit in varMask matches an
// argument index the body assigns to, as with DecodeDate's 0b1110 for arguments 1 to 3.
void Fn(TScriptScope& scope, const char* name, int minArgs, int maxArgs, TPlainNative body, std::uint32_t varMask = 0) {
    scope.AddPlainFunction(name, body, minArgs, maxArgs, varMask);
}

// Shared by DecodeDate, DecodeTime and the YearOf-style routines, so they throw EConvertError
// instead of decoding an out-of-range day count.
TCalendar Decode(const TValue& v) {
    double d = v.AsFloat();
    // The test is a negated in-range check, so a NaN also fails and is rejected before
    // DecodeDateTime sees it.
    if (!(d > -693594 && d < 2958466))
        throw TScriptRuntimeError("Invalid date", "EConvertError");
    return DecodeDateTime(d);
}

// Zero-pads to two digits, so 7 becomes "07"; values of 100 or more print in full.
std::string Two(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// FormatDateTime's common specifiers: yyyy yy m mm d dd h hh n nn s ss z zzz am/pm, quoted literals.
std::string FormatDateTimeText(const std::string& format, double value) {
    TCalendar c = DecodeDateTime(value);
    std::string lower = LowerAscii(format), out;
    // An "am/pm" anywhere in the format switches every h to a 12-hour clock: hour 0 prints as 12
    // and hour 13 as 1.
    bool twelveHour = lower.find("am/pm") != std::string::npos;
    // Lets m mean minutes right after an hour. It is set by h, survives ':' and ' ', and is
    // cleared by any other run, so "hh:mm" yields minutes while "mm/dd" yields the month.
    bool lastWasHour = false;
    for (std::size_t i = 0; i < format.size();) {
        char ch = lower[i];
        // Counts identical lower-case letters, so "yyyy" or "zzz" is handled as one specifier.
        std::size_t run = 1;
        while (i + run < format.size() && lower[i + run] == ch)
            ++run;
        switch (ch) {
        case '"':
        case '\'': {
            // A quote opens a literal that is copied without its quotes up to the next quote of
            // the same kind. If there is no closing quote, the rest of the format is copied. The
            // continue skips the lastWasHour update.
            std::size_t end = format.find(format[i], i + 1);
            out += format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        case 'y':
            // One or two y give the two-digit year (2024 gives "24"); three or more give the full
            // year.
            out += run <= 2 ? Two(c.Year % 100) : std::to_string(c.Year);
            break;
        case 'm':
            if (lastWasHour)
                out += run >= 2 ? Two(c.Minute) : std::to_string(c.Minute);
            else
                out += run >= 2 ? Two(c.Month) : std::to_string(c.Month);
            break;
        case 'd':
            out += run >= 2 ? Two(c.Day) : std::to_string(c.Day);
            break;
        case 'h': {
            int h = twelveHour ? (c.Hour % 12 == 0 ? 12 : c.Hour % 12) : c.Hour;
            out += run >= 2 ? Two(h) : std::to_string(h);
            break;
        }
        case 'n':
            out += run >= 2 ? Two(c.Minute) : std::to_string(c.Minute);
            break;
        case 's':
            out += run >= 2 ? Two(c.Second) : std::to_string(c.Second);
            break;
        case 'z': {
            char buffer[16];
            // Three or more z pad milliseconds to three digits (5 gives "005"); fewer print them
            // bare.
            std::snprintf(buffer, sizeof buffer, run >= 3 ? "%03d" : "%d", c.Millisecond);
            out += buffer;
            break;
        }
        case 'a':
            // Only the full "am/pm", in any case, becomes an AM/PM marker taken from the 24-hour
            // value; any other run of a is copied as written.
            if (lower.compare(i, 5, "am/pm") == 0) {
                out += c.Hour < 12 ? "AM" : "PM";
                i += 5;
                continue;
            }
            out += format.substr(i, run);
            break;
        default:
            // Separators and unknown letters pass through with their original case.
            out += format.substr(i, run);
            break;
        }
        if (ch == 'h')
            lastWasHour = true;
        else if (ch != ':' && ch != ' ')
            lastWasHour = false;
        i += run;
    }
    return out;
}

// Surrounding blanks are trimmed before parsing, but the error message quotes the untrimmed text.
double ParseDate(const std::string& text) {
    auto d = ParseDateTime(Trim(text));
    if (!d)
        throw TScriptRuntimeError("'" + text + "' is not a valid date", "EConvertError");
    return *d;
}

} // namespace

void RegisterDateRoutines(TScriptScope& scope) {
    Fn(scope, "Now", 0, 0, [](TCallContext& ctx, TArgs) { return TValue(ctx.Engine.Context().Now()); });
    // Date drops the time by flooring. Time keeps only the fraction, which stays in [0,1) even for
    // negative day counts.
    Fn(scope, "Date", 0, 0, [](TCallContext& ctx, TArgs) { return TValue(std::floor(ctx.Engine.Context().Now())); });
    Fn(scope, "Time", 0, 0, [](TCallContext& ctx, TArgs) {
        double n = ctx.Engine.Context().Now();
        return TValue(n - std::floor(n));
    });
    Fn(scope, "DateToStr", 1, 1, [](TCallContext&, TArgs a) { return TValue(FormatDate(a[0].AsFloat())); });
    Fn(scope, "TimeToStr", 1, 1,
       [](TCallContext&, TArgs a) { return TValue(FormatDateTimeText("hh:nn:ss", a[0].AsFloat())); });
    // A whole day count prints as a date only; anything with a time part prints as date and time.
    Fn(scope, "DateTimeToStr", 1, 1, [](TCallContext&, TArgs a) {
        double d = a[0].AsFloat();
        return TValue(d == std::floor(d) ? FormatDate(d) : FormatDateTime(d));
    });
    // Both names register the same body, so they accept exactly the same text.
    for (const char* name : {"StrToDate", "StrToDateTime"})
        Fn(scope, name, 1, 1, [](TCallContext&, TArgs a) { return TValue(ParseDate(a[0].AsString())); });
    Fn(scope, "FormatDateTime", 2, 2, [](TCallContext&, TArgs a) {
        double d = a[1].AsFloat();
        // Uses the same range test as Decode; it is needed here because FormatDateTimeText decodes
        // without checking.
        if (!(d > -693594 && d < 2958466))
            throw TScriptRuntimeError("Invalid date", "EConvertError");
        return TValue(FormatDateTimeText(a[0].AsString(), d));
    });
    Fn(scope, "EncodeDate", 3, 3, [](TCallContext&, TArgs a) {
        std::int64_t y = a[0].AsInteger(), m = a[1].AsInteger(), d = a[2].AsInteger();
        // Years are limited to 1..9999 on top of IsValidDate's month and day check.
        if (y < 1 || y > 9999 || !IsValidDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)))
            throw TScriptRuntimeError("Invalid argument to date encode", "EConvertError");
        return TValue(EncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
    });
    Fn(scope, "EncodeTime", 4, 4, [](TCallContext&, TArgs a) {
        std::int64_t h = a[0].AsInteger(), n = a[1].AsInteger(), s = a[2].AsInteger(), ms = a[3].AsInteger();
        if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
            throw TScriptRuntimeError("Invalid argument to time encode", "EConvertError");
        // Divides milliseconds since midnight by the 86,400,000 in a day, so 12,0,0,0 gives
        // 43200000 / 86400000 = 0.5.
        return TValue((static_cast<double>(h) * 3600000 + static_cast<double>(n) * 60000 +
                       static_cast<double>(s) * 1000 + static_cast<double>(ms)) /
                      86400000.0);
    });
    Fn(
        scope, "DecodeDate", 4, 4,
        [](TCallContext&, TArgs a) {
            // The results go back through arguments 1 to 3, which mask 0b1110 marks as written;
            // the return value is empty.
            TCalendar c = Decode(a[0]);
            a[1] = TValue(c.Year);
            a[2] = TValue(c.Month);
            a[3] = TValue(c.Day);
            return TValue();
        },
        0b1110u);
    Fn(
        scope, "DecodeTime", 5, 5,
        [](TCallContext&, TArgs a) {
            TCalendar c = Decode(a[0]);
            a[1] = TValue(c.Hour);
            a[2] = TValue(c.Minute);
            a[3] = TValue(c.Second);
            a[4] = TValue(c.Millisecond);
            return TValue();
        },
        0b11110u);
    Fn(scope, "YearOf", 1, 1, [](TCallContext&, TArgs a) { return TValue(Decode(a[0]).Year); });
    Fn(scope, "MonthOf", 1, 1, [](TCallContext&, TArgs a) { return TValue(Decode(a[0]).Month); });
    Fn(scope, "DayOf", 1, 1, [](TCallContext&, TArgs a) { return TValue(Decode(a[0]).Day); });
    Fn(scope, "DayOfWeek", 1, 1, [](TCallContext&, TArgs a) {
        // 1899-12-30 was a Saturday; Sunday is 1.
        std::int64_t days = static_cast<std::int64_t>(std::floor(a[0].AsFloat()));
        // C++ % keeps the sign of a negative day count, so +7 brings it into range before the +6
        // offset. Day 0 gives (0+7+6)%7+1 = 7 (Saturday), day 1 gives 1 (Sunday), and day -1 gives
        // 6.
        return TValue(((days % 7) + 7 + 6) % 7 + 1);
    });
    Fn(scope, "IncDay", 1, 2, [](TCallContext&, TArgs a) {
        // Without a second argument the date moves forward one day; the step count goes through
        // AsInteger.
        return TValue(a[0].AsFloat() + static_cast<double>(a.size() > 1 ? a[1].AsInteger() : 1));
    });
    Fn(scope, "IsLeapYear", 1, 1, [](TCallContext&, TArgs a) {
        std::int64_t y = a[0].AsInteger();
        // Gregorian rule: 1900 is not a leap year, but 2000 is.
        return TValue((y % 4 == 0 && y % 100 != 0) || y % 400 == 0);
    });
}

} // namespace vorax
