// A page that gives the control little room: everything stays reachable.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "base/files.h"
#include "control/vorax.h"
#include "control_fixture.h"
#include "model/template_data.h"
#include "ui/ui_style.h"

namespace vorax {
namespace {

class NarrowHostTest : public test::TControlTest {};

// The shown buttons that the control's visible area does not hold in full.
QStringList ButtonsOutOfSight(TVORAX& control) {
    // Buttons that are hidden or have no object name are skipped; every other button's rectangle
    // is mapped into the control's coordinates and must lie wholly inside its rect.
    QStringList out;
    for (QAbstractButton* button : control.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->objectName().isEmpty())
            continue;
        const QRect box(button->mapTo(&control, QPoint(0, 0)), button->size());
        if (!control.rect().contains(box))
            out << button->objectName();
    }
    return out;
}

TEST_F(NarrowHostTest, AtTheUsualPageWidthEveryButtonIsInSightAndANarrowerPageScrolls) {
    const auto package = Home / "project.dat";
    test::PackFolder(test::DemoSamples() / "project", package);
    TVORAX control;
    ApplyStyle(control);
    control.LoadXMProject(PathToGbk(package));
    ASSERT_NE(control.TemplateData(), nullptr);
    auto* scroll = control.findChild<QScrollArea*>("ControlScroll");
    ASSERT_NE(scroll, nullptr);

    // processEvents lets the layout settle before measuring; at 768 by 560 every named button fits
    // with no horizontal scroll bar, while at 560 by 400 ControlScroll shows both scroll bars
    // instead of hiding buttons.
    control.resize(768, 560);
    control.show();
    QApplication::processEvents();
    EXPECT_TRUE(ButtonsOutOfSight(control).isEmpty()) << ButtonsOutOfSight(control).join(' ').toStdString();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    control.resize(560, 400);
    QApplication::processEvents();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
}

} // namespace
} // namespace vorax
