// The standard form properties of the dispatch interface, mapped onto the control's window.
#include "control/vorax_automation.h"

#include <QFrame>
#include <QWindow>

#include "control/vorax.h"

namespace vorax {

namespace {

// OLE colours are 0x00BBGGRR.
QColor FromOleColor(int value) {
    // Example: 0x00336699 gives red 0x99, green 0x66, blue 0x33. Bits above 23 are dropped.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ToOleColor(const QColor& color) {
    // Drops alpha, so this reverses FromOleColor only for the low 24 bits.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

bool TVORAXAutomation::Visible() const {
    return FControl->isVisible();
}

void TVORAXAutomation::SetVisible(bool value) {
    FControl->setVisible(value);
}

void TVORAXAutomation::SetAxBorderStyle(int value) {
    // Only stores the value; nothing in this file applies it to the window.
    FBorderStyle = value;
}

QString TVORAXAutomation::Caption() const {
    return FControl->windowTitle();
}

void TVORAXAutomation::SetCaption(const QString& value) {
    FControl->setWindowTitle(value);
}

int TVORAXAutomation::Color() const {
    return ToOleColor(FControl->palette().color(QPalette::Window));
}

void TVORAXAutomation::SetColor(int value) {
    QPalette palette = FControl->palette();
    palette.setColor(QPalette::Window, FromOleColor(value));
    FControl->setPalette(palette);
    // Without autofill the widget does not paint its Window palette colour, so the new colour
    // would not show.
    FControl->setAutoFillBackground(true);
}

QFont TVORAXAutomation::Font() const {
    return FControl->font();
}

void TVORAXAutomation::SetFont(const QFont& value) {
    FControl->setFont(value);
}

int TVORAXAutomation::PixelsPerInch() const {
    // A positive stored value wins; otherwise the widget's logical horizontal DPI is used.
    return FPixelsPerInch > 0 ? FPixelsPerInch : FControl->logicalDpiX();
}

bool TVORAXAutomation::Active() const {
    return FControl->isActiveWindow();
}

bool TVORAXAutomation::DropTarget() const {
    return FControl->acceptDrops();
}

void TVORAXAutomation::SetDropTarget(bool value) {
    FControl->setAcceptDrops(value);
}

bool TVORAXAutomation::Enabled() const {
    return FControl->isEnabled();
}

void TVORAXAutomation::SetEnabled(bool value) {
    FControl->setEnabled(value);
}

} // namespace vorax
