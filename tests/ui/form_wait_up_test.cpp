/*
 * Tests the upload wait window: its look, a bar ranging from 1 to the block total that shows the
 * current block plus one, the stop button clearing Continue() and closing the window, and Escape
 * doing neither.
 */
#include "ui/form_wait_up.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QProgressBar>

namespace vorax {
namespace {

using test::Child;

TEST(FormWaitUp, LooksAsTheUploadWindow) {
    TForm_WaitUp form;
    form.show();
    EXPECT_EQ(form.size(), QSize(362, 199));
    EXPECT_EQ(form.Title(), QStringLiteral(" 请等待..........."));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Child<QLabel>(form, QStringLiteral("lblMessage"))->text(), QStringLiteral("正在上传数据，请等待："));
}

TEST(FormWaitUp, ShowsTheBlockOneStepAhead) {
    TForm_WaitUp form;
    form.show();
    auto* bar = Child<QProgressBar>(form, QStringLiteral("progressBar"));
    // With block 3 of 10 the bar shows 4; block 10 of 10 shows 10 and does not pass the maximum.
    form.SetProgress(3, 10);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 4);
    form.SetProgress(10, 10);
    EXPECT_EQ(bar->value(), 10);
}

TEST(FormWaitUp, StopClearsTheContinueFlagAndCloses) {
    TForm_WaitUp form;
    form.show();
    form.SetProgress(1, 5);
    // Continue() is true while the upload has not been stopped.
    EXPECT_TRUE(form.Continue());
    test::Click(form, QStringLiteral("btnStop"));
    EXPECT_FALSE(form.Continue());
    EXPECT_FALSE(form.isVisible());
}

TEST(FormWaitUp, EscapeDoesNotStopTheUpload) {
    TForm_WaitUp form;
    form.show();
    test::PressKey(form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Continue());
}

} // namespace
} // namespace vorax
