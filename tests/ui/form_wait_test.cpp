/*
 * Tests the import wait window and TProgressScale. The window stays on top, shows the caller's
 * message, keeps its progress bar hidden until ProgressBegin sets a maximum, and ignores both
 * Escape and close(). TProgressScale fits 64-bit byte counts into the int range of a progress bar.
 */
#include "ui/form_wait.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QProgressBar>

#include <climits>

namespace vorax {
namespace {

using test::Child;

TEST(FormWait, LooksAsTheWaitWindow) {
    TForm_Wait form;
    form.show();
    EXPECT_EQ(form.size(), QSize(362, 146));
    EXPECT_EQ(form.Title(), QStringLiteral(" 请等待..........."));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Child<QLabel>(form, QStringLiteral("lblMessage"))->text(), QStringLiteral("正在导入数据，请等待："));
    EXPECT_FALSE(Child<QProgressBar>(form, QStringLiteral("progressBar"))->isVisible());
}

TEST(FormWait, MessageAndProgressFollowTheCaller) {
    TForm_Wait form;
    form.show();
    form.SetMessage(QStringLiteral("正在下载PDF文件，请等待......."));
    form.RepaintNow();
    EXPECT_EQ(form.Message(), QStringLiteral("正在下载PDF文件，请等待......."));

    auto* bar = Child<QProgressBar>(form, QStringLiteral("progressBar"));
    // ProgressBegin is what makes the bar visible and sets its maximum; Progress then sets the
    // value directly.
    form.ProgressBegin(500);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 500);
    form.Progress(120);
    EXPECT_EQ(bar->value(), 120);
}

TEST(FormWait, TheUserCannotDismissIt) {
    TForm_Wait form;
    form.show();
    test::PressKey(form, Qt::Key_Escape);
    // close() is tried after Escape, and the window staying visible shows that both are refused.
    form.close();
    EXPECT_TRUE(form.isVisible());
}

struct TScaleCase {
    long long Total;
    long long Value;
    int Maximum;
    int Scaled;
};

class ProgressScaleTest : public ::testing::TestWithParam<TScaleCase> {};

// SetTotal fixes Maximum(); Scaled maps a value into 0..Maximum().
TEST_P(ProgressScaleTest, FitsByteCountsIntoTheBar) {
    TProgressScale scale;
    scale.SetTotal(GetParam().Total);
    EXPECT_EQ(scale.Maximum(), GetParam().Maximum);
    EXPECT_EQ(scale.Scaled(GetParam().Value), GetParam().Scaled);
}

// Totals up to INT_MAX are kept as they are: with a total of 1000, 400 stays 400, 5000 clamps to
// 1000 and -3 to 0, and a total of 0 scales everything to 0. A total of 4,000,000,000 exceeds
// INT_MAX, so 1,000,000,000 becomes 500,000,000.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressScaleTest,
                         ::testing::Values(TScaleCase{1000, 400, 1000, 400}, TScaleCase{1000, 5000, 1000, 1000},
                                           TScaleCase{1000, -3, 1000, 0}, TScaleCase{0, 10, 0, 0},
                                           // Files over 2 GiB: halved, still ending at the maximum.
                                           TScaleCase{4'000'000'000LL, 4'000'000'000LL, 2'000'000'000, 2'000'000'000},
                                           TScaleCase{4'000'000'000LL, 1'000'000'000LL, 2'000'000'000, 500'000'000},
                                           TScaleCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));

} // namespace
} // namespace vorax
