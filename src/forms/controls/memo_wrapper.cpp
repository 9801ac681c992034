/*
 * A multi-line editor on a QPlainTextEdit, built on TDataEditWrapper. ToDisplay turns stored CR LF
 * or lone CR into LF, and FromDisplay turns each LF back into CR LF. CutToLimit runs on each text
 * change and cuts the text to FMaxBytes GBK bytes, counting each line break as two. Scroll-bar and
 * border properties set the policies, the wrapping and the style sheet. TEXT goes through
 * SetEditorValue, so an assignment can reach the record.
 */
#include "forms/controls/memo_wrapper.h"

#include "base/text.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
TMemoWrapper& M(TControlWrapper& control) {
    return static_cast<TMemoWrapper&>(control);
}

void SetScrollBars(TControlWrapper& control, std::string_view value) {
    // The values are bit sets: 1 for horizontal, 2 for vertical, 3 for both.
    static const std::pair<const char*, int> kNames[] = {
        {"ssNone", 0}, {"ssHorizontal", 1}, {"ssVertical", 2}, {"ssBoth", 3}};
    const int bars = ToEnum(value, kNames, "scroll bars");
    QPlainTextEdit* memo = M(control).Memo();
    // For example, ssVertical (2) turns the horizontal bar off, shows the vertical bar as needed
    // and wraps at the widget's width.
    memo->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A memo with a horizontal bar does not wrap, as in the definitions' toolkit.
    memo->setLineWrapMode((bars & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}
void SetText(TControlWrapper& control, std::string_view value) {
    // The text arrives in record form (GBK, CR LF) and is committed once the style is sealed.
    M(control).SetEditorValue(value);
}

TValue GetText(const TControlWrapper& control) {
    // Returns the text in record form, with CR LF line breaks.
    return TValue(static_cast<const TMemoWrapper&>(control).EditorValue());
}
} // namespace

TMemoWrapper::TMemoWrapper(std::string className, QWidget* parent, bool dataAware)
    : TDataEditWrapper(std::move(className), new QPlainTextEdit(parent), nullptr, dataAware) {
    setParent(Widget());
    // No frame; the border comes from the style sheet.
    Memo()->setFrameShape(QFrame::NoFrame);
    // Tab moves the focus instead of inserting a tab.
    Memo()->setTabChangesFocus(true);
    // Mouse presses land on the viewport, which MouseTarget returns, so the filter must watch it
    // too.
    Memo()->viewport()->installEventFilter(this);
    // The vertical bar stays off until a scroll-bar property turns it on.
    Memo()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(Memo(), &QPlainTextEdit::textChanged, this, &TMemoWrapper::CutToLimit);
}

void TMemoWrapper::SetBorderless(bool borderless) {
    FBorderless = borderless;
    UpdateStyle();
}

void TMemoWrapper::CutToLimit() {
    // A limit of zero or less means no limit.
    if (FMaxBytes <= 0)
        return;
    const std::string gbk = FromQString(Memo()->toPlainText());
    // Line breaks count as the two bytes they take in the record.
    const std::string stored = ReplaceAll(gbk, "\n", "\r\n");
    // With a limit of 10, "abcd\nefgh" stores as 10 bytes and stays; "abcd\nefghi" stores as 11
    // and is cut.
    if (stored.size() <= static_cast<std::size_t>(FMaxBytes))
        return;
    // Cut in stored form by CutGbk, then turned back to LF line breaks for display.
    const QString cut = ToQString(ReplaceAll(CutGbk(stored, static_cast<std::size_t>(FMaxBytes)), "\r\n", "\n"));
    // Signals are blocked so that setting the text does not run CutToLimit again. The cursor then
    // goes to the end.
    const QSignalBlocker blocker(Memo());
    Memo()->setPlainText(cut);
    Memo()->moveCursor(QTextCursor::End);
}

QString TMemoWrapper::EditorText() const {
    return Memo()->toPlainText();
}

void TMemoWrapper::ShowText(const QString& text) {
    // Blocked so that showing the record's value does not reach CutToLimit or other textChanged
    // listeners.
    const QSignalBlocker blocker(Memo());
    Memo()->setPlainText(text);
}

void TMemoWrapper::ApplyReadOnly(bool readOnly) {
    Memo()->setReadOnly(readOnly);
}

QString TMemoWrapper::ToDisplay(const std::string& gbkValue) const {
    // CR LF is replaced first and lone CR second, so "a\r\nb" gets one break rather than two.
    return ToQString(ReplaceAll(ReplaceAll(gbkValue, "\r\n", "\n"), "\r", "\n"));
}

std::string TMemoWrapper::FromDisplay(const QString& text) const {
    return ReplaceAll(FromQString(text), "\n", "\r\n");
}

QString TMemoWrapper::StyleSheet(const QString& colours) const {
    const QString border =
        FBorderless ? QStringLiteral("border:none;") : QStringLiteral("border:1px solid #b7c3d0;border-radius:2px;");
    // The read-only background is the back colour when one is set, otherwise a fixed grey.
    const QString readOnly = BackColor() ? BackColor()->name() : QStringLiteral("#f2f4f7");
    // The slots take the border, then the caller's colours, then the read-only background.
    return QStringLiteral("QPlainTextEdit{%1background-color:#ffffff;padding:1px;%2}"
                          "QPlainTextEdit:read-only{background-color:%3;}QPlainTextEdit:focus{border-color:#3d7cc9;}")
        .arg(border, colours, readOnly);
}

const TControlWrapper::TPropertyTable& TMemoWrapper::Properties() const {
    static const TPropertyTable table = Merge(
        {&WidgetProperties(), &StyleProperties(), &DataProperties()},
        {
            {"TEXT", {SetText, GetText}},
            {"LINES.TEXT", {SetText, GetText}},
            {"DATAFIELD", [](TControlWrapper& c, std::string_view v) { M(c).SetDataField(v); }},
            {"READONLY", [](TControlWrapper& c, std::string_view v) { M(c).SetReadOnly(ToBoolean(v)); }},
            {"SCROLLBARS", SetScrollBars},
            {"PROPERTIES.SCROLLBARS", SetScrollBars},
            {"PROPERTIES.WORDWRAP",
             [](TControlWrapper& c, std::string_view v) {
                 M(c).Memo()->setLineWrapMode(ToBoolean(v) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
             }},
            {"PROPERTIES.MAXLENGTH", [](TControlWrapper& c, std::string_view v) { M(c).SetMaxBytes(ToInteger(v)); }},
            {"STYLE.BORDERSTYLE",
             [](TControlWrapper& c, std::string_view v) {
                 static const std::pair<const char*, bool> kNames[] = {
                     {"ebsNone", true}, {"ebsSingle", false},    {"ebsThick", false},   {"ebsFlat", false},
                     {"ebs3D", false},  {"ebsUltraFlat", false}, {"ebsOffice11", false}};
                 // Only ebsNone makes the memo borderless.
                 M(c).SetBorderless(ToEnum(v, kNames, "border style"));
             }},
        });
    return table;
}

} // namespace vorax
