/*
 * Converts the text values of control definitions into Qt values: integers, booleans, colours,
 * font styles, alignments, cursors, font families and pixel sizes. Colours come in two byte
 * orders. The named table holds Qt's 0xRRGGBB. Definition and script numbers are $00BBGGRR, so
 * FromBgr reads them and ColorNumber writes them. Every reader throws TPropertyError rather than
 * falling back to a default. Most trim the text first; the boolean and alignment readers take it
 * as given.
 */
#include "forms/property_converters.h"

#include "base/text.h"
#include "ui/ui_style.h"

#include <charconv>

namespace vorax {

namespace {

// Rgb is in Qt's 0xRRGGBB order, read with QColor::fromRgb, not in the definitions' BGR order.
struct TNamedColor {
    const char* Name;
    QRgb Rgb;
};
// The standard colours and the system colours as a classic light desktop draws them.
const TNamedColor kColors[] = {
    {"clBlack", 0x000000},          {"clMaroon", 0x800000},
    {"clGreen", 0x008000},          {"clOlive", 0x808000},
    {"clNavy", 0x000080},           {"clPurple", 0x800080},
    {"clTeal", 0x008080},           {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},         {"clRed", 0xFF0000},
    {"clLime", 0x00FF00},           {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},           {"clFuchsia", 0xFF00FF},
    {"clAqua", 0x00FFFF},           {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},         {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},     {"clSkyBlue", 0xA6CAF0},
    {"clCream", 0xFFFBF0},          {"clMedGray", 0xA0A0A4},
    {"clBtnFace", 0xF0F0F0},        {"clBtnText", 0x000000},
    {"clBtnShadow", 0xA0A0A0},      {"clBtnHighlight", 0xFFFFFF},
    {"clWindow", 0xFFFFFF},         {"clWindowText", 0x000000},
    {"clWindowFrame", 0x646464},    {"clHighlight", 0x3399FF},
    {"clHighlightText", 0xFFFFFF},  {"clGrayText", 0x6D6D6D},
    {"clInfoBk", 0xFFFFE1},         {"clInfoText", 0x000000},
    {"clMenu", 0xF0F0F0},           {"clMenuText", 0x000000},
    {"clScrollBar", 0xC8C8C8},      {"clBackground", 0x000000},
    {"clActiveCaption", 0x99B4D1},  {"clInactiveCaption", 0xBFCDDB},
    {"clCaptionText", 0x000000},    {"cl3DLight", 0xE3E3E3},
    {"cl3DDkShadow", 0x696969},     {"clActiveBorder", 0xB4B4B4},
    {"clInactiveBorder", 0xF4F7FC},
};

// Colour numbers are $00BBGGRR: the low byte is red.
QColor FromBgr(long long value) {
    // Negative numbers and numbers above 24 bits are refused here. So "-1" gets past ParseNumber
    // but ends in this error. Example: 0x800000 gives red 0, green 0, blue 0x80.
    if (value < 0 || value > 0xFFFFFF)
        throw TPropertyError("colour number out of range");
    const auto bgr = static_cast<unsigned>(value);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The whole text must be the number. from_chars accepts a leading '-' but no leading '+', blanks
// or "0x". Trailing characters and overflow of long long also become the error.
long long ParseNumber(std::string_view text, int base) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw TPropertyError("not a number");
    return value;
}

} // namespace

int ToInteger(std::string_view value) {
    std::string text = Trim(value);
    std::string_view digits = text;
    // The '+' is stripped because from_chars refuses it. Only one is stripped, so "++1" still
    // fails.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const long long number = ParseNumber(digits, 10);
    // The bound keeps the cast below within int. Example: " +12 " gives 12, while "2000000"
    // throws.
    if (number < -1'000'000 || number > 1'000'000)
        throw TPropertyError("number out of range");
    return static_cast<int>(number);
}

bool ToBoolean(std::string_view value) {
    if (SameText(value, "True"))
        return true;
    if (SameText(value, "False"))
        return false;
    throw TPropertyError("not True or False");
}

// Names are tried first, then '$' hexadecimal, then decimal. Example: "$0000FF" parses to 0xFF,
// which is red 255, and "16777215" is 0xFFFFFF, which is white.
QColor ToColor(std::string_view value) {
    const std::string text = Trim(value);
    for (const TNamedColor& color : kColors)
        if (SameText(text, color.Name))
            return QColor::fromRgb(color.Rgb);
    if (StartsWith(text, "$"))
        return FromBgr(ParseNumber(std::string_view(text).substr(1), 16));
    if (!text.empty() && (text.front() == '-' || (text.front() >= '0' && text.front() <= '9')))
        return FromBgr(ParseNumber(text, 10));
    throw TPropertyError("not a colour");
}

// This is the inverse of FromBgr: a pure red QColor gives 255, and clNavy's 0x000080 gives
// 0x800000.
int ColorNumber(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The list is in table order. Names that share a look, such as clGray and clDkGray, get the same
// number.
std::vector<std::pair<std::string, int>> NamedColorNumbers() {
    std::vector<std::pair<std::string, int>> colors;
    for (const TNamedColor& color : kColors)
        colors.emplace_back(color.Name, ColorNumber(QColor::fromRgb(color.Rgb)));
    return colors;
}

// Example: "[fsBold, ,fsItalic]" splits at commas into "fsBold", "" and "fsItalic". Blank items
// are skipped, so "[]" turns every style off. An unknown item throws before the font is touched,
// because the four setters come after the loop.
void ApplyFontStyles(std::string_view value, QFont& font) {
    std::string text = Trim(value);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        throw TPropertyError("not a set of font styles");
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::string_view items = std::string_view(text).substr(1, text.size() - 2);
    while (!items.empty()) {
        const std::size_t comma = items.find(',');
        const std::string item = Trim(items.substr(0, comma));
        items = comma == std::string_view::npos ? std::string_view() : items.substr(comma + 1);
        if (SameText(item, "fsBold"))
            bold = true;
        else if (SameText(item, "fsItalic"))
            italic = true;
        else if (SameText(item, "fsUnderline"))
            underline = true;
        else if (SameText(item, "fsStrikeOut"))
            strikeOut = true;
        else if (!item.empty())
            throw TPropertyError("unknown font style " + item);
    }
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
}

// Names must match exactly and case-sensitively through ToEnum, and the value is not trimmed.
Qt::Alignment ToHorzAlignment(std::string_view value) {
    static const std::pair<const char*, Qt::Alignment> kNames[] = {
        {"taLeftJustify", Qt::AlignLeft}, {"taRightJustify", Qt::AlignRight}, {"taCenter", Qt::AlignHCenter}};
    return ToEnum(value, kNames, "horizontal alignment");
}

Qt::Alignment ToVertAlignment(std::string_view value) {
    static const std::pair<const char*, Qt::Alignment> kNames[] = {
        {"taAlignTop", Qt::AlignTop}, {"taVCenter", Qt::AlignVCenter}, {"taAlignBottom", Qt::AlignBottom}};
    return ToEnum(value, kNames, "vertical alignment");
}

namespace {
// The cursors with their numbers in the definitions' toolkit and their look here.
const TNamedCursor kCursors[] = {{"crDefault", 0, Qt::ArrowCursor},        {"crNone", -1, Qt::BlankCursor},
                                 {"crArrow", -2, Qt::ArrowCursor},         {"crCross", -3, Qt::CrossCursor},
                                 {"crIBeam", -4, Qt::IBeamCursor},         {"crSize", -22, Qt::SizeAllCursor},
                                 {"crSizeNESW", -6, Qt::SizeBDiagCursor},  {"crSizeNS", -7, Qt::SizeVerCursor},
                                 {"crSizeNWSE", -8, Qt::SizeFDiagCursor},  {"crSizeWE", -9, Qt::SizeHorCursor},
                                 {"crUpArrow", -10, Qt::UpArrowCursor},    {"crHourGlass", -11, Qt::WaitCursor},
                                 {"crDrag", -12, Qt::DragMoveCursor},      {"crNoDrop", -13, Qt::ForbiddenCursor},
                                 {"crHSplit", -14, Qt::SplitHCursor},      {"crVSplit", -15, Qt::SplitVCursor},
                                 {"crMultiDrag", -16, Qt::DragCopyCursor}, {"crSQLWait", -17, Qt::WaitCursor},
                                 {"crNo", -18, Qt::ForbiddenCursor},       {"crAppStart", -19, Qt::BusyCursor},
                                 {"crHelp", -20, Qt::WhatsThisCursor},     {"crHandPoint", -21, Qt::PointingHandCursor},
                                 {"crSizeAll", -22, Qt::SizeAllCursor}};
} // namespace

std::span<const TNamedCursor> NamedCursors() {
    return kCursors;
}

// By name, or by number as a script's cursor constant arrives.
Qt::CursorShape ToCursor(std::string_view value) {
    // Matches the exact name, or the decimal number as std::to_string writes it. So "-4" gives the
    // I-beam and "+4" matches nothing. crSize comes before crSizeAll, so "-22" finds crSize; both
    // give the same shape.
    const std::string text = Trim(value);
    for (const TNamedCursor& cursor : kCursors)
        if (text == cursor.Name || text == std::to_string(cursor.Number))
            return cursor.Shape;
    throw TPropertyError("not a cursor name");
}

QString ToFontFamily(std::string_view gbkName) {
    // Called on every conversion, before any face is mapped.
    InstallFontSubstitutions();
    static const char* const kChineseFaces[] = {
        "宋体",   "新宋体", "黑体",     "仿宋",  "仿宋_GB2312",     "楷体",          "楷体_GB2312", "微软雅黑",
        "SimSun", "SimHei", "FangSong", "KaiTi", "Microsoft YaHei", "MS Sans Serif", "Tahoma"};
    const std::string name = Trim(gbkName);
    // The input is GBK, so each listed face is converted with Gbk before the comparison. A match,
    // including the Latin names in the list, yields the interface face rather than the named one.
    for (const char* face : kChineseFaces)
        if (SameText(name, Gbk(face)))
            return UiFontFamily();
    // This check comes after the list, so an empty name throws only here. Any other name is
    // converted with Utf8 and used as given.
    if (name.empty())
        throw TPropertyError("empty font name");
    const std::string utf8 = Utf8(name);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

int PointsToPixels(int points) {
    // The +36 is half of 72 and rounds to the nearest pixel for non-negative sizes. Example: 11
    // points give (1056 + 36) / 72 = 15, where the exact value is 14.67.
    return (points * 96 + 36) / 72;
}

} // namespace vorax
