/*
 * Draws a horizontal band across a small widget. The wrapper's properties set the band's colour
 * and thickness directly on the widget's fields.
 */
#include "forms/controls/line_wrapper.h"

#include <QPainter>

#include "forms/property_converters.h"

namespace vorax {

namespace {

class TLineWidget : public QWidget {
public:
    using QWidget::QWidget;
    QColor LineColor = QColor(0x80, 0x80, 0x80);
    int LineWidth = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The band is LineWidth pixels high, centred vertically, and spans the full width. With
        // height 10 and width 2 it starts at y 4 and covers rows 4 and 5.
        painter.fillRect(QRect(0, (height() - LineWidth) / 2, width(), LineWidth), LineColor);
    }
};

TLineWidget& Line(TControlWrapper& control) {
    // Relies on the widget being the TLineWidget the constructor creates.
    return *static_cast<TLineWidget*>(control.Widget());
}

} // namespace

TLineWrapper::TLineWrapper(QWidget* parent) : TControlWrapper("TRzLine", new TLineWidget(parent), nullptr) {
    // Parented to its widget, so the wrapper is deleted with it.
    setParent(Widget());
}

const TControlWrapper::TPropertyTable& TLineWrapper::Properties() const {
    static const TPropertyTable table =
        Merge({&WidgetProperties()},
              {
                  {"LINECOLOR", [](TControlWrapper& c, std::string_view v) { Line(c).LineColor = ToColor(v); }},
                  {"LINEWIDTH",
                   [](TControlWrapper& c, std::string_view v) {
                       const int width = ToInteger(v);
                       // Only widths from 1 to 50 are accepted.
                       if (width < 1 || width > 50)
                           throw TPropertyError("line width out of range");
                       Line(c).LineWidth = width;
                   }},
              });
    return table;
}

} // namespace vorax
