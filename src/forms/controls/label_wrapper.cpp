/*
 * Wraps a QLabel and builds its alignment from a horizontal part and a vertical part stored apart.
 * Property setters only record the choices; PropertiesApplied, run after them, sizes the label.
 * With auto-size on, the label fits the caption's width. Otherwise a caption wider than the box
 * turns word wrap on and the box grows to the wrapped height. The background is filled only when
 * the label is not transparent and a back colour is set.
 */
#include "forms/controls/label_wrapper.h"

#include "forms/property_converters.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {
TLabelWrapper& L(TControlWrapper& control) {
    return static_cast<TLabelWrapper&>(control);
}
} // namespace

TLabelWrapper::TLabelWrapper(std::string className, QWidget* parent)
    : TControlWrapper(std::move(className), new QLabel(parent), nullptr) {
    // Parented to its widget, so the wrapper is deleted with the label.
    setParent(Widget());
    // Starts from the field defaults: left, vertically centred.
    Label()->setAlignment(FHorz | FVert);
}

void TLabelWrapper::SetHorz(Qt::Alignment horz) {
    FHorz = horz;
    // Both parts are combined again, so setting one keeps the other.
    Label()->setAlignment(FHorz | FVert);
}

void TLabelWrapper::SetVert(Qt::Alignment vert) {
    FVert = vert;
    Label()->setAlignment(FHorz | FVert);
}

// A caption longer than its box wraps rather than being cut off at the box's edge.
void TLabelWrapper::PropertiesApplied() {
    QLabel* label = Label();
    // FAutoSize starts true, so the label fits its caption unless AUTOSIZE says otherwise.
    if (FAutoSize) {
        // The box fits the caption's width; the definition's height stays, so the caption keeps its line.
        const QSize fitted = label->sizeHint();
        // For example, a 100x21 box with a 64x17 hint becomes 64x21.
        label->resize(fitted.width(), std::max(label->height(), fitted.height()));
    } else if (label->fontMetrics().horizontalAdvance(label->text()) > label->width()) {
        label->setWordWrap(true);
        label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
    }
    // FTransparent starts true, so the background is filled only when TRANSPARENT is false and a
    // back colour is set.
    label->setAutoFillBackground(!FTransparent && BackColor().has_value());
    TControlWrapper::PropertiesApplied();
}

const TControlWrapper::TPropertyTable& TLabelWrapper::Properties() const {
    static const TPropertyTable table =
        Merge({&WidgetProperties(), &StyleProperties()},
              {
                  {"CAPTION",
                   {[](TControlWrapper& c, std::string_view v) { L(c).Label()->setText(ToQString(v)); },
                    [](const TControlWrapper& c) {
                        // The getter returns the caption converted back to a GBK string.
                        return TValue(FromQString(static_cast<const TLabelWrapper&>(c).Label()->text()));
                    }}},
                  {"AUTOSIZE", [](TControlWrapper& c, std::string_view v) { L(c).FAutoSize = ToBoolean(v); }},
                  {"TRANSPARENT", [](TControlWrapper& c, std::string_view v) { L(c).FTransparent = ToBoolean(v); }},
                  {"WORDWRAP", [](TControlWrapper& c, std::string_view v) { L(c).Label()->setWordWrap(ToBoolean(v)); }},
                  {"ALIGNMENT", [](TControlWrapper& c, std::string_view v) { L(c).SetHorz(ToHorzAlignment(v)); }},
                  {"LAYOUT",
                   [](TControlWrapper& c, std::string_view v) {
                       static const std::pair<const char*, Qt::Alignment> kNames[] = {
                           {"tlTop", Qt::AlignTop}, {"tlCenter", Qt::AlignVCenter}, {"tlBottom", Qt::AlignBottom}};
                       L(c).SetVert(ToEnum(v, kNames, "layout"));
                   }},
                  {"PROPERTIES.ALIGNMENT.HORZ",
                   [](TControlWrapper& c, std::string_view v) { L(c).SetHorz(ToHorzAlignment(v)); }},
                  {"PROPERTIES.ALIGNMENT.VERT",
                   [](TControlWrapper& c, std::string_view v) { L(c).SetVert(ToVertAlignment(v)); }},
                  {"PROPERTIES.WORDWRAP",
                   [](TControlWrapper& c, std::string_view v) { L(c).Label()->setWordWrap(ToBoolean(v)); }},
              });
    return table;
}

} // namespace vorax
