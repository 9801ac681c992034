/*
 * Builds the button and combo-box wrappers: each constructor creates its Qt widget under the given
 * parent and then makes the wrapper a child of that widget, so the wrapper is destroyed with it.
 * Each Properties() builds one static table per class the first time it is asked for, merging the
 * shared widget entries (and, for the combo box, the style entries) with the class's own paths.
 * The setters and getters in these tables receive a plain TControlWrapper and cast it back to the
 * concrete wrapper, so each entry is only valid in its own class's table.
 */
#include "forms/controls/button_wrapper.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
// Casts without checking, so it may only be called from the combo box's own table entries.
QComboBox* Box(const TControlWrapper& control) {
    return static_cast<const TComboBoxWrapper&>(control).ComboBox();
}
} // namespace

// The owner passed is nullptr and setParent follows, so the widget owns the wrapper; with
// autoDefault off, focus alone does not make the button the dialog's default, and only DEFAULT set
// to true does.
TButtonWrapper::TButtonWrapper(QWidget* parent) : TControlWrapper("TcxButton", new QPushButton(parent), nullptr) {
    setParent(Widget());
    Button()->setAutoDefault(false);
}

const TControlWrapper::TPropertyTable& TButtonWrapper::Properties() const {
    static const TPropertyTable table = Merge(
        {&WidgetProperties()},
        {
            // "&" marks the accelerator in both toolkits.
            {"CAPTION",
             {[](TControlWrapper& c, std::string_view v) {
                  static_cast<TButtonWrapper&>(c).Button()->setText(ToQString(v));
              },
              [](const TControlWrapper& c) {
                  return TValue(FromQString(static_cast<const TButtonWrapper&>(c).Button()->text()));
              }}},
            {"DEFAULT", [](TControlWrapper& c,
                           std::string_view v) { static_cast<TButtonWrapper&>(c).Button()->setDefault(ToBoolean(v)); }},
        });
    return table;
}

// Editable from the start, so TEXT can show any text; PROPERTIES.DROPDOWNLISTSTYLE may switch this
// off later.
TComboBoxWrapper::TComboBoxWrapper(QWidget* parent) : TControlWrapper("TcxComboBox", new QComboBox(parent), nullptr) {
    setParent(Widget());
    ComboBox()->setEditable(true);
}

QComboBox* TComboBoxWrapper::ComboBox() const {
    return static_cast<QComboBox*>(Widget());
}

// The colour rules are scoped to the combo box selector, e.g. "color:#ff0000;" becomes
// "QComboBox{color:#ff0000;}"; no colours gives an empty sheet, which clears any earlier one.
QString TComboBoxWrapper::StyleSheet(const QString& colours) const {
    return colours.isEmpty() ? QString() : QStringLiteral("QComboBox{%1}").arg(colours);
}

const TControlWrapper::TPropertyTable& TComboBoxWrapper::Properties() const {
    // std::map::insert keeps existing keys, so an entry of the combo box's own wins over a shared
    // entry with the same path.
    static const TPropertyTable table =
        Merge({&WidgetProperties(), &StyleProperties()},
              {
                  {"TEXT",
                   {[](TControlWrapper& c, std::string_view v) {
                        // An unknown text is added as an item first, so it can also be shown when
                        // the box is a fixed list.
                        const QString text = ToQString(v);
                        if (Box(c)->findText(text) < 0)
                            Box(c)->addItem(text);
                        Box(c)->setCurrentText(text);
                    },
                    [](const TControlWrapper& c) { return TValue(FromQString(Box(c)->currentText())); }}},
                  // -1 selects nothing; a number beyond the items is refused as the list refuses it.
                  {"ITEMINDEX",
                   {[](TControlWrapper& c, std::string_view v) {
                        // With 3 items the accepted range is -1 to 2; "3" or "-2" throws before
                        // the box is touched.
                        const int index = ToInteger(v);
                        if (index < -1 || index >= Box(c)->count())
                            throw TPropertyError("list index out of bounds");
                        Box(c)->setCurrentIndex(index);
                    },
                    [](const TControlWrapper& c) { return TValue(Box(c)->currentIndex()); }}},
                  {"DROPPEDDOWN",
                   {[](TControlWrapper& c, std::string_view v) {
                        // The getter reports whether the popup list is currently visible, not the
                        // last value written.
                        if (ToBoolean(v))
                            Box(c)->showPopup();
                        else
                            Box(c)->hidePopup();
                    },
                    [](const TControlWrapper& c) { return TValue(Box(c)->view()->isVisible()); }}},
                  {"PROPERTIES.ITEMS.TEXT",
                   [](TControlWrapper& c, std::string_view v) {
                       QComboBox* box = static_cast<TComboBoxWrapper&>(c).ComboBox();
                       // The current text is kept across the refill. Lines may end in CRLF, LF or
                       // CR, and empty lines are dropped, so "a\r\n\r\nb" gives the two items a
                       // and b.
                       const QString current = box->currentText();
                       box->clear();
                       box->addItems(
                           ToQString(v).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts));
                       box->setCurrentText(current);
                   }},
                  {"PROPERTIES.DROPDOWNLISTSTYLE",
                   [](TControlWrapper& c, std::string_view v) {
                       // Both edit-list styles leave the box editable; only lsFixedList turns
                       // typing off.
                       static const std::pair<const char*, bool> kNames[] = {
                           {"lsEditList", true}, {"lsEditFixedList", true}, {"lsFixedList", false}};
                       static_cast<TComboBoxWrapper&>(c).ComboBox()->setEditable(ToEnum(v, kNames, "list style"));
                   }},
                  {"PROPERTIES.READONLY",
                   [](TControlWrapper& c, std::string_view v) {
                       QComboBox* box = static_cast<TComboBoxWrapper&>(c).ComboBox();
                       // A box that is not editable has no line edit, so READONLY then changes
                       // nothing.
                       if (box->lineEdit())
                           box->lineEdit()->setReadOnly(ToBoolean(v));
                   }},
              });
    return table;
}

} // namespace vorax
