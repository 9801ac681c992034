/*
 * Specialises the text editor for numbers: the constructor right-aligns the editor and limits
 * typing to a sign, digits, commas and one point. The display format and decimal places decide how
 * a stored value is shown, and the commas are stripped again when the displayed text is read back.
 * ReadNumber is the one parser used by display, input checking and the EditValue/Value getters, so
 * all of them agree on what counts as a number.
 */
#include "forms/controls/currency_edit_wrapper.h"

#include <QLocale>
#include <QRegularExpressionValidator>

#include <charconv>

#include "base/text.h"
#include "forms/property_converters.h"

namespace vorax {

namespace {
TCurrencyEditWrapper& C(TControlWrapper& control) {
    return static_cast<TCurrencyEditWrapper&>(control);
}
const TCurrencyEditWrapper& C(const TControlWrapper& control) {
    return static_cast<const TCurrencyEditWrapper&>(control);
}

// Trims the text and allows one leading '+', which from_chars rejects; the whole text must be
// consumed, so "+3" gives 3, while "12.5x", "1,234" and "" give nothing.
std::optional<double> ReadNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

void SetValue(TControlWrapper& control, std::string_view value) {
    C(control).SetEditorValue(value);
}
} // namespace

TCurrencyEditWrapper::TCurrencyEditWrapper(QWidget* parent) : TTextEditWrapper("TcxDBCurrencyEdit", parent, true) {
    Edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern also matches partial input such as "-" or "1,,2" while typing; OwnCheck decides
    // whether the final text is a number.
    Edit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9,]*\\.?[0-9]*")), Edit()));
}

void TCurrencyEditWrapper::SetDisplayFormat(std::string_view format) {
    // "#,##0.000" has its point at index 5 of 9 characters, giving 3 decimals, and its comma turns
    // on grouping; "0" gives 0 decimals.
    const std::size_t point = format.find('.');
    FDecimals = point == std::string_view::npos ? 0 : static_cast<int>(format.size() - point - 1);
    FGrouping = format.find(',') != std::string_view::npos;
    Refresh();
}

void TCurrencyEditWrapper::SetDecimalPlaces(int places) {
    if (places < 0 || places > 10)
        throw TPropertyError("decimal places out of range");
    // Decimal places apply only while no display format has set FDecimals, so a display format
    // wins whichever of the two is applied first.
    if (FDecimals < 0)
        FDecimals = places;
    Refresh();
}

QString TCurrencyEditWrapper::ToDisplay(const std::string& gbkValue) const {
    const std::optional<double> value = ReadNumber(gbkValue);
    // Text that is not a number, or no known number of decimals, is shown exactly as stored.
    if (!value || FDecimals < 0)
        return QString::fromStdString(gbkValue);
    // The C locale fixes '.' as the point and ',' as the group separator, so 1234.5 with 2
    // decimals and grouping shows "1,234.50".
    QLocale locale = QLocale::c();
    if (!FGrouping)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(*value, 'f', FDecimals);
}

std::string TCurrencyEditWrapper::FromDisplay(const QString& text) const {
    QString plain = text;
    // Dropping the commas turns "1,234.50" into "1234.50", which ReadNumber accepts.
    plain.remove(QLatin1Char(','));
    return Trim(plain.toStdString());
}

std::string TCurrencyEditWrapper::OwnCheck(const std::string& gbkText) const {
    // An empty result means the text is a valid number; otherwise it is the message to show.
    return ReadNumber(gbkText) ? std::string() : Gbk("浮点型格式填写不正确，请填写正确的数字，如：12.34");
}

const TControlWrapper::TPropertyTable& TCurrencyEditWrapper::Properties() const {
    // The entries in this class's own table take priority over the same paths in the data and
    // line-edit tables.
    static const TPropertyTable table = Merge(
        {&WidgetProperties(), &StyleProperties(), &DataProperties(), &LineEditProperties()},
        {
            // An empty editor holds no value (Null), though Value reads it as 0.
            {"EDITVALUE",
             {SetValue,
              [](const TControlWrapper& c) {
                  // Text such as "abc" reads as Null here but as 0 through VALUE.
                  const std::optional<double> number = ReadNumber(C(c).EditorValue());
                  return number ? TValue(*number) : TValue(TNull{});
              }}},
            {"VALUE",
             {SetValue, [](const TControlWrapper& c) { return TValue(ReadNumber(C(c).EditorValue()).value_or(0.0)); }}},
            {"PROPERTIES.DISPLAYFORMAT", [](TControlWrapper& c, std::string_view v) { C(c).SetDisplayFormat(v); }},
            {"PROPERTIES.DECIMALPLACES",
             [](TControlWrapper& c, std::string_view v) { C(c).SetDecimalPlaces(ToInteger(v)); }},
        });
    return table;
}

} // namespace vorax
