/*
 * Tests TFramelessDialog, the borderless base window with its own title strip. It checks the fixed
 * size and title, moving the window by dragging the strip, a strip close button that rejects, and
 * a button bar that stays hidden until a button is added. It also covers the style helpers:
 * Chinese font substitution and the style sheet loaded from resources.
 */
#include "ui/frameless_dialog.h"
#include "ui/support/qt_test.h"
#include "ui/title_strip.h"
#include "ui/ui_style.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace vorax {
namespace {

using test::Child;

class FramelessDialogTest : public ::testing::Test {
protected:
    // Every test gets a new 300 by 180 dialog.
    TFramelessDialog Dialog{QStringLiteral("标题"), QSize(300, 180)};
};

TEST_F(FramelessDialogTest, HasNoSystemBorderAndKeepsItsSize) {
    EXPECT_TRUE(Dialog.windowFlags() & Qt::FramelessWindowHint);
    Dialog.show();
    EXPECT_EQ(Dialog.size(), QSize(300, 180));
    EXPECT_EQ(Dialog.Strip()->height(), TTitleStrip::kHeight);
    EXPECT_EQ(Dialog.Title(), QStringLiteral("标题"));
}

TEST_F(FramelessDialogTest, DraggingTheTitleStripMovesTheWindow) {
    Dialog.move(100, 100);
    Dialog.show();
    TTitleStrip* strip = Dialog.Strip();
    const QPoint grab(40, 10);
    const QPoint start = strip->mapToGlobal(grab);
    // The left button goes down at (40,10) in the strip, and a move by (50,30) with the button
    // held shifts the window from (100,100) to (150,130). The move event carries both the local
    // and the global position.
    QTest::mousePress(strip, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(50, 30)), QPointF(start + QPoint(50, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, grab + QPoint(50, 30));
    EXPECT_EQ(Dialog.pos(), QPoint(150, 130));

    // Without the button held, moving the mouse over the strip leaves the window where it is.
    QMouseEvent hover(QEvent::MouseMove, QPointF(grab), QPointF(strip->mapToGlobal(grab) + QPoint(80, 80)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The hover reports no buttons held even though its global point is (80,80) away, so the
    // window must not move.
    QApplication::sendEvent(strip, &hover);
    EXPECT_EQ(Dialog.pos(), QPoint(150, 130));
}

TEST_F(FramelessDialogTest, StripCloseRejects) {
    Dialog.AddStripClose(QStringLiteral("btnTitleClose"));
    Dialog.show();
    test::Click(Dialog, QStringLiteral("btnTitleClose"));
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
}

TEST_F(FramelessDialogTest, ButtonBarShowsOnlyWithButtonsInTheirOrder) {
    Dialog.show();
    auto* bar = Child<QWidget>(Dialog, QStringLiteral("buttonBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    QPushButton* first = Dialog.AddButton(QStringLiteral("确定"), QStringLiteral("first"));
    QPushButton* second = Dialog.AddButton(QStringLiteral("取消"), QStringLiteral("second"));
    // processEvents lets the layout apply before visibility and button positions are read.
    QApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());
    // Buttons are laid out left to right in the order they were added.
    EXPECT_LT(first->geometry().x(), second->geometry().x());
}

TEST(UiStyle, TemplateFontNamesResolveToTheInstalledChineseFace) {
    // After substitution, both template font names must resolve to the same family as
    // UiFontFamily().
    InstallFontSubstitutions();
    for (const char* name : {"宋体", "SimSun"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(name))).family(), UiFontFamily()) << name;
}

TEST(UiStyle, StyleSheetComesFromTheResources) {
    EXPECT_TRUE(StyleSheet().contains(QStringLiteral("#titleStrip")));
}

} // namespace
} // namespace vorax
