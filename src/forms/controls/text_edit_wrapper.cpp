/*
 * Wraps a frameless QLineEdit as a data editor. After each user edit it applies the chosen letter
 * case and a limit counted in GBK bytes. Its settable properties come from a static table of
 * name-to-setter lambdas, which is merged with the base wrapper's tables. TextEdited rewrites the
 * text only when the case or the cut changed it.
 */
#include "forms/controls/text_edit_wrapper.h"

#include "base/text.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
// The cast is unchecked; the lambdas in LineEditProperties rely on the control being a
// TTextEditWrapper.
TTextEditWrapper& T(TControlWrapper& control) {
    return static_cast<TTextEditWrapper&>(control);
}
const TTextEditWrapper& T(const TControlWrapper& control) {
    return static_cast<const TTextEditWrapper&>(control);
}
} // namespace

TTextEditWrapper::TTextEditWrapper(std::string className, QWidget* parent, bool dataAware)
    : TDataEditWrapper(std::move(className), new QLineEdit(parent), nullptr, dataAware) {
    // The wrapper becomes a child of its own line edit, so Qt deletes it together with the widget.
    setParent(Widget());
    Edit()->setFrame(false);
    // textEdited fires only for user edits and not for setText, so the rewrite in TextEdited does
    // not trigger itself again.
    connect(Edit(), &QLineEdit::textEdited, this, &TTextEditWrapper::TextEdited);
}

void TTextEditWrapper::SetMaxBytes(int maxBytes) {
    FMaxBytes = maxBytes;
}

// Lengths count GBK bytes, so QLineEdit's character limit cannot serve; cut after each edit instead.
void TTextEditWrapper::TextEdited(const QString& text) {
    // Case is applied before the byte count, so the count measures the text that will actually be
    // kept.
    QString fixed = FCharCase == TCharCase::Upper   ? text.toUpper()
                    : FCharCase == TCharCase::Lower ? text.toLower()
                                                    : text;
    if (FMaxBytes > 0) {
        const std::string gbk = FromQString(fixed);
        // Example: with a limit of 5, "ab中文" takes 6 GBK bytes, so it is cut back to "ab中", which
        // takes 4.
        if (gbk.size() > static_cast<std::size_t>(FMaxBytes))
            fixed = ToQString(CutGbk(gbk, static_cast<std::size_t>(FMaxBytes)));
    }
    if (fixed != text) {
        // The cut text may be shorter than the text the cursor was in, so the old cursor position
        // is clamped to the new length.
        const int cursor = std::min(Edit()->cursorPosition(), static_cast<int>(fixed.size()));
        Edit()->setText(fixed);
        Edit()->setCursorPosition(cursor);
    }
}

QString TTextEditWrapper::EditorText() const {
    return Edit()->text();
}

void TTextEditWrapper::ShowText(const QString& text) {
    Edit()->setText(text);
    // Putting the cursor at the start makes a long value show its beginning rather than its end.
    Edit()->setCursorPosition(0);
}

void TTextEditWrapper::ApplyReadOnly(bool readOnly) {
    Edit()->setReadOnly(readOnly);
}

// A read-only editor keeps the colour its definition or column gives; otherwise it is greyed a little.
QString TTextEditWrapper::StyleSheet(const QString& colours) const {
    // The read-only background uses the set back colour if there is one, and a light grey
    // otherwise.
    const QString readOnly = BackColor() ? BackColor()->name() : QStringLiteral("#f2f4f7");
    return QStringLiteral("QLineEdit{border:1px solid #b7c3d0;border-radius:2px;padding:0 3px;"
                          "background-color:#ffffff;%1}"
                          "QLineEdit:read-only{background-color:%2;}QLineEdit:focus{border-color:#3d7cc9;}")
        .arg(colours, readOnly);
}

const TControlWrapper::TPropertyTable& TTextEditWrapper::LineEditProperties() {
    static const TPropertyTable table = {
        {"TEXT",
         {[](TControlWrapper& c, std::string_view v) { T(c).SetEditorValue(v); },
          [](const TControlWrapper& c) { return TValue(T(c).EditorValue()); }}},
        {"PROPERTIES.ALIGNMENT.HORZ",
         [](TControlWrapper& c, std::string_view v) {
             // Only the horizontal alignment comes from the definition; vertical centring is
             // always kept.
             T(c).Edit()->setAlignment(ToHorzAlignment(v) | Qt::AlignVCenter);
         }},
        {"PROPERTIES.MAXLENGTH", [](TControlWrapper& c, std::string_view v) { T(c).SetMaxBytes(ToInteger(v)); }},
        {"PROPERTIES.CHARCASE",
         [](TControlWrapper& c, std::string_view v) {
             using E = TTextEditWrapper::TCharCase;
             // Definition names are matched to the enum. The third argument of ToEnum labels the
             // kind of value being converted.
             static const std::pair<const char*, E> kNames[] = {
                 {"ecNormal", E::Normal}, {"ecUpperCase", E::Upper}, {"ecLowerCase", E::Lower}};
             T(c).SetCharCase(ToEnum(v, kNames, "character case"));
         }},
        {"PROPERTIES.ECHOMODE",
         [](TControlWrapper& c, std::string_view v) {
             static const std::pair<const char*, QLineEdit::EchoMode> kNames[] = {{"eemNormal", QLineEdit::Normal},
                                                                                  {"eemPassword", QLineEdit::Password}};
             T(c).Edit()->setEchoMode(ToEnum(v, kNames, "echo mode"));
         }},
    };
    return table;
}

const TControlWrapper::TPropertyTable& TTextEditWrapper::Properties() const {
    // The merged table is built once and shared by every instance.
    static const TPropertyTable table =
        Merge({&WidgetProperties(), &StyleProperties(), &DataProperties(), &LineEditProperties()}, {});
    return table;
}

} // namespace vorax
