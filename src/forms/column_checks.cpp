/*
 * Checks single typed values against column rules: dates, integers, floats, 18-character ID
 * numbers, telephone and e-mail text. It also derives editor length limits from DataType. Each
 * check returns a GBK message, or an empty string when the value passes. The number reader accepts
 * the whole trimmed text or nothing.
 */
#include "forms/column_checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/dates.h"
#include "base/text.h"

namespace vorax {

namespace {

template <typename T> std::optional<T> ReadNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars rejects a leading '+', so it is stripped here. A leading '-' is still accepted.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Partial parses fail: "12a" stops at 'a' and gives nullopt.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

// The positions of an ID number as a number, or nullopt when they are not all digits.
std::optional<int> Digits(std::string_view number, std::size_t from, std::size_t count) {
    // from is 1-based, so Digits(number, 7, 4) reads the characters at index 6 to 9.
    const std::string_view part = number.substr(from - 1, count);
    return AllDigits(part) ? ReadNumber<int>(part) : std::nullopt;
}

std::string WithArgument(const char* utf8Message, std::string_view argument) {
    // Both placeholder spellings are filled with the argument.
    return ReplaceAll(ReplaceAll(Gbk(utf8Message), "%0:S", std::string(argument)), "%0:s", std::string(argument));
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 2000 is a leap year and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

std::string DateValueCheck(std::string_view value) {
    const std::optional<TDateTime> date = ParseDateTime(Trim(value));
    if (!date)
        return Gbk("日期格式填写不正确，如2008-01-01");
    const int year = DecodeDateTime(*date).Year;
    // The range is checked after parsing, so a well-formed date outside 1899 to 2100 gets its own
    // message.
    if (year < 1899 || year > 2100)
        return Gbk("日期超过允许范围，日期在1899到2100年之间");
    return {};
}

std::string TypedValueCheck(std::string_view dataType, std::string_view value) {
    if (value.empty())
        return {};
    if (dataType == "DATE" || dataType == "DATETIME" || dataType == Gbk("日期型"))
        return DateValueCheck(value);
    // A value beyond 32 bits, such as 2147483648, is out of range for from_chars and fails.
    if ((dataType == "INTEGER" || dataType == Gbk("整型")) && !ReadNumber<std::int32_t>(value))
        return Gbk("整型格式填写不正确，请填写正确的数字，如：1234");
    if (dataType == "FLOAT" || dataType == Gbk("浮点型")) {
        const std::optional<double> number = ReadNumber<double>(value);
        // from_chars accepts "inf" and "nan", which isfinite then rejects.
        if (!number || !std::isfinite(*number))
            return Gbk("浮点型格式填写不正确，请填写正确的数字，如：12.34");
    }
    return {};
}

std::string IdNumberCheck(std::string_view number) {
    const std::string invalid = Gbk("身份证号码无效，请检查!");
    if (number.size() != 18)
        return invalid;
    // Characters 7 and 8 are the first two digits of the year. They are checked before the rest of
    // the date, so an out-of-range century gets its own message.
    const std::optional<int> century = Digits(number, 7, 2);
    if (!century)
        return invalid;
    if (*century < 18 || *century > 20)
        return WithArgument("身份证号码无效:18位证号的年份前两位必须在18-20之间(%0:S)", number.substr(6, 2));
    const std::optional<int> year = Digits(number, 7, 4);
    const std::optional<int> month = Digits(number, 11, 2);
    if (!year || !month)
        return invalid;
    if (*month < 1 || *month > 12)
        return WithArgument("身份证号码无效:月份必须在01-12之间(%0:s)", number.substr(10, 2));
    const std::optional<int> day = Digits(number, 13, 2);
    if (!day)
        return invalid;
    // Day limits follow the actual month, so day 29 passes for February only in a leap year.
    if (*day < 1 || *day > DaysInMonth(*year, *month))
        return WithArgument("身份证号码无效:日期无效,不能为零或超出当月最大值(%0:s)", number.substr(12, 2));
    // This check comes after the date checks, which only cover characters 7 to 14.
    if (!AllDigits(number.substr(0, 17)))
        return invalid;
    static const int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char kCheckChars[] = "10X98765432";
    int sum = 0;
    // Weighted sum of the first 17 digits. sum % 11 indexes kCheckChars, so a remainder of 2
    // requires 'X'.
    for (int i = 0; i < 17; ++i)
        sum += (number[static_cast<std::size_t>(i)] - '0') * kWeights[i];
    // A lower-case check character is upper-cased first, so 'x' passes where 'X' is required.
    const char last = number[17] >= 'a' && number[17] <= 'z' ? static_cast<char>(number[17] - 'a' + 'A') : number[17];
    if (last != kCheckChars[sum % 11])
        return WithArgument("身份证号码无效:校验位(第18位)错:(%0:s)", number);
    return {};
}

bool TelephoneValid(std::string_view value) {
    // Any character other than digits and - ( ) + . fails. An empty value passes.
    for (char c : value)
        if (c != '-' && c != '(' && c != ')' && c != '+' && c != '.' && (c < '0' || c > '9'))
            return false;
    return true;
}

bool EmailValid(std::string_view value) {
    // The only requirement is an '@' somewhere in the text.
    return value.find('@') != std::string_view::npos;
}

int MaxLengthFor(std::string_view dataType, std::string_view size, TEditorKind editor) {
    if (dataType == Gbk("文本") || dataType == "VARCHAR" || dataType == Gbk("备注")) {
        if (editor != TEditorKind::TextEdit && editor != TEditorKind::Memo)
            return 0;
        // A size that does not read as a number gives 0, which leaves the editor's limit
        // unchanged.
        return ReadNumber<int>(size).value_or(0);
    }
    if (dataType == Gbk("整型") || dataType == "INTEGER")
        return editor == TEditorKind::TextEdit || editor == TEditorKind::CurrencyEdit ? 9 : 0;
    if (dataType == Gbk("浮点型") || dataType == "FLOAT")
        return editor == TEditorKind::TextEdit || editor == TEditorKind::CurrencyEdit ? 12 : 0;
    if (dataType == Gbk("日期型") || dataType == "Date")
        return editor == TEditorKind::TextEdit ? 12 : editor == TEditorKind::DateEdit ? 10 : 0;
    return 0;
}

} // namespace vorax
