#include "forms/controls/control_wrapper.h"

#include "base/text.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

QWidget& W(TControlWrapper& control) {
    return *control.Widget();
}

void SetFontWith(TControlWrapper& control, void (*change)(QFont&, std::string_view), std::string_view value) {
    QFont font = W(control).font();
    change(font, value);
    W(control).setFont(font);
}

void FontName(QFont& font, std::string_view value) {
    font.setFamily(ToFontFamily(value));
}
void FontSize(QFont& font, std::string_view value) {
    const int points = ToInteger(value);
    if (points <= 0 || points > 200)
        throw TPropertyError("font size out of range");
    font.setPixelSize(PointsToPixels(points));
}
void FontStyle(QFont& font, std::string_view value) {
    ApplyFontStyles(value, font);
}

int Dimension(std::string_view value) {
    const int number = ToInteger(value);
    if (number < 0)
        throw TPropertyError("negative size");
    return number;
}

} // namespace

TControlWrapper::TControlWrapper(std::string className, QWidget* widget, QObject* owner)
    : QObject(owner), FClassName(std::move(className)), FWidget(widget) {}

std::string TControlWrapper::Name() const {
    return FromQString(objectName());
}

void TControlWrapper::SetName(std::string_view gbkName) {
    const QString name = ToQString(gbkName);
    setObjectName(name);
    if (FWidget)
        FWidget->setObjectName(name);
}

void TControlWrapper::SetProperty(std::string_view path, std::string_view value) {
    const TPropertyTable& table = Properties();
    const auto found = table.find(UpperAscii(path));
    if (found == table.end())
        throw TPropertyError("the control has no such property");
    found->second(*this, value);
}

bool TControlWrapper::HasProperty(std::string_view path) const {
    return Properties().contains(UpperAscii(path));
}

void TControlWrapper::PropertiesApplied() {
    FStyleSealed = true;
    UpdateStyle();
}

void TControlWrapper::Bind(TDataSource*) {}

void TControlWrapper::SetBackColor(const QColor& color) {
    FBackColor = color;
    UpdateStyle();
}

void TControlWrapper::SetTextColor(const QColor& color) {
    FTextColor = color;
    UpdateStyle();
}

QString TControlWrapper::StyleSheet(const QString& colours) const {
    return colours;
}

// Style sheets are set once the definition is applied, not per property: each one re-polishes the widget.
void TControlWrapper::UpdateStyle() {
    if (!FWidget || !FStyleSealed)
        return;
    QString colours;
    if (FTextColor)
        colours += QStringLiteral("color:%1;").arg(FTextColor->name());
    if (FBackColor)
        colours += QStringLiteral("background-color:%1;").arg(FBackColor->name());
    const QString sheet = StyleSheet(colours);
    if (sheet != FWidget->styleSheet())
        FWidget->setStyleSheet(sheet);
}

TControlWrapper::TPropertyTable TControlWrapper::Merge(std::initializer_list<const TPropertyTable*> tables,
                                                       TPropertyTable own) {
    for (const TPropertyTable* table : tables)
        own.insert(table->begin(), table->end());
    return own;
}

const TControlWrapper::TPropertyTable& TControlWrapper::WidgetProperties() {
    static const TPropertyTable table = {
        {"NAME", [](TControlWrapper& c, std::string_view v) { c.SetName(v); }},
        {"LEFT", [](TControlWrapper& c, std::string_view v) { W(c).move(ToInteger(v), W(c).y()); }},
        {"TOP", [](TControlWrapper& c, std::string_view v) { W(c).move(W(c).x(), ToInteger(v)); }},
        {"WIDTH", [](TControlWrapper& c, std::string_view v) { W(c).resize(Dimension(v), W(c).height()); }},
        {"HEIGHT", [](TControlWrapper& c, std::string_view v) { W(c).resize(W(c).width(), Dimension(v)); }},
        {"HINT", [](TControlWrapper& c, std::string_view v) { W(c).setToolTip(ToQString(v)); }},
        {"SHOWHINT", [](TControlWrapper& c, std::string_view v) { W(c).setProperty("showHint", ToBoolean(v)); }},
        {"VISIBLE", [](TControlWrapper& c, std::string_view v) { W(c).setVisible(ToBoolean(v)); }},
        {"ENABLED", [](TControlWrapper& c, std::string_view v) { W(c).setEnabled(ToBoolean(v)); }},
        {"CURSOR", [](TControlWrapper& c, std::string_view v) { W(c).setCursor(ToCursor(v)); }},
        {"FONT.NAME", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontName, v); }},
        {"FONT.SIZE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontSize, v); }},
        {"FONT.STYLE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontStyle, v); }},
        {"FONT.COLOR", [](TControlWrapper& c, std::string_view v) { c.FTextColor = ToColor(v); }},
        {"COLOR", [](TControlWrapper& c, std::string_view v) { c.FBackColor = ToColor(v); }},
        // The flat look is the only look here; the property is accepted so old definitions apply.
        {"CTL3D", [](TControlWrapper&, std::string_view v) { (void)ToBoolean(v); }},
    };
    return table;
}

const TControlWrapper::TPropertyTable& TControlWrapper::StyleProperties() {
    static const TPropertyTable table = {
        {"STYLE.COLOR", [](TControlWrapper& c, std::string_view v) { c.FBackColor = ToColor(v); }},
        {"STYLE.TEXTCOLOR", [](TControlWrapper& c, std::string_view v) { c.FTextColor = ToColor(v); }},
        {"STYLE.FONT.COLOR", [](TControlWrapper& c, std::string_view v) { c.FTextColor = ToColor(v); }},
        {"STYLE.FONT.NAME", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontName, v); }},
        {"STYLE.FONT.SIZE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontSize, v); }},
        {"STYLE.FONT.STYLE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontStyle, v); }},
    };
    return table;
}

} // namespace vorax
