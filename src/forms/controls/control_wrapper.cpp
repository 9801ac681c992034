/*
 * Implements the base wrapper: the published-property lookup shared by every control, colours
 * drawn through a style sheet of the widget's own, and the two shared tables (WidgetProperties,
 * StyleProperties) that concrete wrappers merge into theirs. Each lookup upper-cases the path
 * before searching the subclass's Properties() table, so "Style.Font.Size" and "STYLE.FONT.SIZE"
 * reach the same entry. Colours set while a definition is being applied are only stored. The first
 * style sheet is written by PropertiesApplied, and after that each colour change rewrites the
 * sheet only when its text differs.
 */
#include "forms/controls/control_wrapper.h"

#include "base/text.h"
#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

// Dereferences the widget unchecked, so entries that use it must only run on wrappers that have a
// widget.
QWidget& W(const TControlWrapper& control) {
    return *control.Widget();
}

// With no colour set, the widget's palette background is reported, so COLOR reads what is shown
// even if it was never set.
QColor ShownBackColor(const TControlWrapper& c) {
    return c.BackColor().value_or(W(c).palette().color(W(c).backgroundRole()));
}

TValue Text(const QString& text) {
    return TValue(FromQString(text));
}

// Copies the current font, changes one aspect and sets it back, so setting Font.Size keeps the
// family and styles already applied.
void SetFontWith(TControlWrapper& control, void (*change)(QFont&, std::string_view), std::string_view value) {
    QFont font = W(control).font();
    change(font, value);
    W(control).setFont(font);
}

void FontName(QFont& font, std::string_view value) {
    font.setFamily(ToFontFamily(value));
}
void FontSize(QFont& font, std::string_view value) {
    // Accepts 1 to 200 points, converted to a pixel size; "0" and "201" throw and leave the font
    // unchanged.
    const int points = ToInteger(value);
    if (points <= 0 || points > 200)
        throw TPropertyError("font size out of range");
    font.setPixelSize(PointsToPixels(points));
}
void FontStyle(QFont& font, std::string_view value) {
    ApplyFontStyles(value, font);
}

// Zero is accepted; only negative widths and heights are refused.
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

// Both the wrapper and the widget carry the name, so a lookup by objectName finds either one.
void TControlWrapper::SetName(std::string_view gbkName) {
    const QString name = ToQString(gbkName);
    setObjectName(name);
    if (FWidget)
        FWidget->setObjectName(name);
}

void TControlWrapper::SetProperty(std::string_view path, std::string_view value) {
    const TPropertyTable& table = Properties();
    // An unknown path throws rather than being ignored, unlike GetProperty below.
    const auto found = table.find(UpperAscii(path));
    if (found == table.end())
        throw TPropertyError("the control has no such property");
    found->second.Set(*this, value);
}

TValue TControlWrapper::GetProperty(std::string_view path) const {
    const TPropertyTable& table = Properties();
    const auto found = table.find(UpperAscii(path));
    // An unknown path and a write-only property both give an empty TValue instead of throwing.
    return found == table.end() || !found->second.Get ? TValue() : found->second.Get(*this);
}

bool TControlWrapper::CanRead(std::string_view path) const {
    const auto found = Properties().find(UpperAscii(path));
    return found != Properties().end() && found->second.Get;
}

std::vector<std::string> TControlWrapper::PublishedProperties() const {
    std::vector<std::string> paths;
    // The table is a std::map, so the paths come back sorted by their upper-cased text.
    for (const auto& entry : Properties())
        paths.push_back(entry.first);
    return paths;
}

bool TControlWrapper::HasProperty(std::string_view path) const {
    return Properties().contains(UpperAscii(path));
}

// The seal is set first; otherwise UpdateStyle would return at once and the colours gathered from
// the definition would never be drawn.
void TControlWrapper::PropertiesApplied() {
    FStyleSealed = true;
    UpdateStyle();
}

// Controls that do not show data ignore the source.
void TControlWrapper::Bind(TDataSource*) {}

void TControlWrapper::SetBackColor(const QColor& color) {
    FBackColor = color;
    UpdateStyle();
}

void TControlWrapper::SetTextColor(const QColor& color) {
    FTextColor = color;
    UpdateStyle();
}

// Default rules have no selector, so they apply to the widget as a whole.
QString TControlWrapper::StyleSheet(const QString& colours) const {
    return colours;
}

// Style sheets are set once the definition is applied, not per property: each one re-polishes the widget.
void TControlWrapper::UpdateStyle() {
    // Grid columns (no widget) and controls still being defined only keep their colours; nothing
    // is drawn yet.
    if (!FWidget || !FStyleSealed)
        return;
    // Text red and back white give "color:#ff0000;background-color:#ffffff;" before the subclass
    // wraps it.
    QString colours;
    if (FTextColor)
        colours += QStringLiteral("color:%1;").arg(FTextColor->name());
    if (FBackColor)
        colours += QStringLiteral("background-color:%1;").arg(FBackColor->name());
    const QString sheet = StyleSheet(colours);
    // Comparing first avoids re-polishing the widget when a colour is set to the value it already
    // has.
    if (sheet != FWidget->styleSheet())
        FWidget->setStyleSheet(sheet);
}

TControlWrapper::TPropertyTable TControlWrapper::Merge(std::initializer_list<const TPropertyTable*> tables,
                                                       TPropertyTable own) {
    // insert never overwrites, so the entries in own win over any table, and an earlier table wins
    // over a later one for the same path.
    for (const TPropertyTable* table : tables)
        own.insert(table->begin(), table->end());
    return own;
}

const TControlWrapper::TPropertyTable& TControlWrapper::WidgetProperties() {
    // Built once and shared by every wrapper; setters reach the widget only through the control
    // they are given.
    static const TPropertyTable table = {
        {"NAME",
         {[](TControlWrapper& c, std::string_view v) { c.SetName(v); },
          [](const TControlWrapper& c) { return TValue(c.Name()); }}},
        {"LEFT",
         {[](TControlWrapper& c, std::string_view v) { W(c).move(ToInteger(v), W(c).y()); },
          [](const TControlWrapper& c) { return TValue(W(c).x()); }}},
        {"TOP",
         {[](TControlWrapper& c, std::string_view v) { W(c).move(W(c).x(), ToInteger(v)); },
          [](const TControlWrapper& c) { return TValue(W(c).y()); }}},
        {"WIDTH",
         {[](TControlWrapper& c, std::string_view v) { W(c).resize(Dimension(v), W(c).height()); },
          [](const TControlWrapper& c) { return TValue(W(c).width()); }}},
        {"HEIGHT",
         {[](TControlWrapper& c, std::string_view v) { W(c).resize(W(c).width(), Dimension(v)); },
          [](const TControlWrapper& c) { return TValue(W(c).height()); }}},
        {"HINT",
         {[](TControlWrapper& c, std::string_view v) { W(c).setToolTip(ToQString(v)); },
          [](const TControlWrapper& c) { return Text(W(c).toolTip()); }}},
        {"SHOWHINT",
         {[](TControlWrapper& c, std::string_view v) { W(c).setProperty("showHint", ToBoolean(v)); },
          [](const TControlWrapper& c) {
              // A control that never had ShowHint set reads as true.
              const QVariant shown = W(c).property("showHint");
              return TValue(!shown.isValid() || shown.toBool());
          }}},
        // The control's own switches, whatever its parent's are.
        {"VISIBLE",
         {[](TControlWrapper& c, std::string_view v) { W(c).setVisible(ToBoolean(v)); },
          [](const TControlWrapper& c) { return TValue(!W(c).isHidden()); }}},
        {"ENABLED",
         {[](TControlWrapper& c, std::string_view v) { W(c).setEnabled(ToBoolean(v)); },
          [](const TControlWrapper& c) { return TValue(!W(c).testAttribute(Qt::WA_ForceDisabled)); }}},
        {"CURSOR", [](TControlWrapper& c, std::string_view v) { W(c).setCursor(ToCursor(v)); }},
        {"FONT.NAME", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontName, v); }},
        {"FONT.SIZE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontSize, v); }},
        {"FONT.STYLE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontStyle, v); }},
        {"FONT.COLOR", [](TControlWrapper& c, std::string_view v) { c.SetTextColor(ToColor(v)); }},
        {"COLOR",
         {[](TControlWrapper& c, std::string_view v) { c.SetBackColor(ToColor(v)); },
          [](const TControlWrapper& c) { return TValue(ColorNumber(ShownBackColor(c))); }}},
        // The flat look is the only look here; the property is accepted so old definitions apply.
        {"CTL3D", [](TControlWrapper&, std::string_view v) { (void)ToBoolean(v); }},
    };
    return table;
}

const TControlWrapper::TPropertyTable& TControlWrapper::StyleProperties() {
    // Style.Color and Color share the stored back colour, and Style.TextColor and Style.Font.Color
    // share the text colour, so the last one set wins.
    static const TPropertyTable table = {
        {"STYLE.COLOR",
         {[](TControlWrapper& c, std::string_view v) { c.SetBackColor(ToColor(v)); },
          [](const TControlWrapper& c) { return TValue(ColorNumber(ShownBackColor(c))); }}},
        {"STYLE.TEXTCOLOR", [](TControlWrapper& c, std::string_view v) { c.SetTextColor(ToColor(v)); }},
        {"STYLE.FONT.COLOR", [](TControlWrapper& c, std::string_view v) { c.SetTextColor(ToColor(v)); }},
        {"STYLE.FONT.NAME", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontName, v); }},
        {"STYLE.FONT.SIZE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontSize, v); }},
        {"STYLE.FONT.STYLE", [](TControlWrapper& c, std::string_view v) { SetFontWith(c, FontStyle, v); }},
    };
    return table;
}

} // namespace vorax
