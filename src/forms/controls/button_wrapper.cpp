#include "forms/controls/button_wrapper.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

TButtonWrapper::TButtonWrapper(QWidget* parent) : TControlWrapper("TcxButton", new QPushButton(parent), nullptr) {
    setParent(Widget());
    Button()->setAutoDefault(false);
}

const TControlWrapper::TPropertyTable& TButtonWrapper::Properties() const {
    static const TPropertyTable table = Merge(
        {&WidgetProperties()},
        {
            {"CAPTION",
             [](TControlWrapper& c, std::string_view v) {
                 // "&" marks the accelerator in both toolkits.
                 static_cast<TButtonWrapper&>(c).Button()->setText(ToQString(v));
             }},
            {"DEFAULT", [](TControlWrapper& c,
                           std::string_view v) { static_cast<TButtonWrapper&>(c).Button()->setDefault(ToBoolean(v)); }},
        });
    return table;
}

TComboBoxWrapper::TComboBoxWrapper(QWidget* parent) : TControlWrapper("TcxComboBox", new QComboBox(parent), nullptr) {
    setParent(Widget());
    ComboBox()->setEditable(true);
}

QComboBox* TComboBoxWrapper::ComboBox() const {
    return static_cast<QComboBox*>(Widget());
}

QString TComboBoxWrapper::StyleSheet(const QString& colours) const {
    return colours.isEmpty() ? QString() : QStringLiteral("QComboBox{%1}").arg(colours);
}

const TControlWrapper::TPropertyTable& TComboBoxWrapper::Properties() const {
    static const TPropertyTable table =
        Merge({&WidgetProperties(), &StyleProperties()},
              {
                  {"TEXT",
                   [](TControlWrapper& c, std::string_view v) {
                       QComboBox* box = static_cast<TComboBoxWrapper&>(c).ComboBox();
                       const QString text = ToQString(v);
                       if (box->findText(text) < 0)
                           box->addItem(text);
                       box->setCurrentText(text);
                   }},
                  {"PROPERTIES.ITEMS.TEXT",
                   [](TControlWrapper& c, std::string_view v) {
                       QComboBox* box = static_cast<TComboBoxWrapper&>(c).ComboBox();
                       const QString current = box->currentText();
                       box->clear();
                       box->addItems(
                           ToQString(v).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts));
                       box->setCurrentText(current);
                   }},
                  {"PROPERTIES.DROPDOWNLISTSTYLE",
                   [](TControlWrapper& c, std::string_view v) {
                       static const std::pair<const char*, bool> kNames[] = {
                           {"lsEditList", true}, {"lsEditFixedList", true}, {"lsFixedList", false}};
                       static_cast<TComboBoxWrapper&>(c).ComboBox()->setEditable(ToEnum(v, kNames, "list style"));
                   }},
                  {"PROPERTIES.READONLY",
                   [](TControlWrapper& c, std::string_view v) {
                       QComboBox* box = static_cast<TComboBoxWrapper&>(c).ComboBox();
                       if (box->lineEdit())
                           box->lineEdit()->setReadOnly(ToBoolean(v));
                   }},
              });
    return table;
}

} // namespace vorax
