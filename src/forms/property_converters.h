#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorax {

// A definition's property that names nothing the control publishes, or a value that does not convert.
class TPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One converter per value kind of DataControl.xml; each throws TPropertyError on a value it cannot read.
int ToInteger(std::string_view value);
// "True"/"False" in any letter case.
bool ToBoolean(std::string_view value);
// Colour names (clNavy, clBtnFace, ...), "$00BBGGRR" hexadecimal and decimal numbers in BGR order.
QColor ToColor(std::string_view value);
// The number a colour has in the definitions and scripts ($00BBGGRR).
int ColorNumber(const QColor& color);
// The colour names the definitions know (clNavy, clBtnFace, ...) with their numbers, for scripts.
std::vector<std::pair<std::string, int>> NamedColorNumbers();
// A set such as "[fsBold,fsItalic]" applied to `font` (styles not named are switched off).
void ApplyFontStyles(std::string_view value, QFont& font);
// taLeftJustify, taRightJustify, taCenter.
Qt::Alignment ToHorzAlignment(std::string_view value);
// taAlignTop, taVCenter, taAlignBottom.
Qt::Alignment ToVertAlignment(std::string_view value);
struct TNamedCursor {
    const char* Name;
    int Number;
    Qt::CursorShape Shape;
};
// crDefault ... crSizeAll.
std::span<const TNamedCursor> NamedCursors();
Qt::CursorShape ToCursor(std::string_view value);
// The templates' Chinese face names (宋体, 黑体, 仿宋_GB2312, ...) map to the installed CJK face.
QString ToFontFamily(std::string_view gbkName);
// Template sizes are points on a 96-dpi screen; the panels are laid out in those pixels.
int PointsToPixels(int points);

// An enumeration value by its name, from a table of (name, value) pairs.
template <typename T, std::size_t N>
T ToEnum(std::string_view value, const std::pair<const char*, T> (&names)[N], const char* kind) {
    for (const auto& [name, item] : names)
        if (value == name)
            return item;
    throw TPropertyError(std::string("not a ") + kind + " name");
}

} // namespace vorax
