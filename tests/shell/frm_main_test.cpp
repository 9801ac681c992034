/*
 * Tests of the shell's main window against the test platform pages. They cover the start tab, tab
 * captions and tooltips, closing and opening tabs, and the key filter's effect on real pages.
 * Further tests cover the block on local files, the close button's placement, the restore and
 * maximise buttons, and the confirmation asked before closing. Keys are sent by TypeKey to the
 * page widget through the application's filters. Each test page records the keys it sees in
 * window.keys, which KeysSeen reads back. Because a freshly loaded page drops early keys,
 * WaitUntilThePageTakesKeys probes with Shift and clears the record before a test types.
 */
#include "shell_fixture.h"

#include "shell/message_filter.h"

#include "base/text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QWebEngineView>

#include <gmock/gmock.h>

namespace vorax::shell::test {
namespace {

using ::testing::ElementsAre;

// Sends a key press and release to the page the way the keyboard would, through the application's filters.
void TypeKey(TFrameWebBrowse& frame, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    // The events go to the page's own widget through sendEvent, so the application's event filters
    // see each key before the page does.
    QWidget* target = frame.PageWidget();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    // Press and release are sent back to back, so the filter sees the complete pair, including the
    // release that ends any Enter translation.
    QApplication::sendEvent(target, &release);
}

QStringList KeysSeen(TFrameWebBrowse& frame) {
    // When the page has no window.keys, the answer converts to an empty list.
    return RunScript(frame, QStringLiteral("window.keys")).toStringList();
}

// A page just loaded drops keys until its renderer takes input: knock with Shift until it answers.
void WaitUntilThePageTakesKeys(TFrameWebBrowse& frame) {
    ASSERT_TRUE(WaitFor([&frame] {
        // Shift alone types nothing into a focused field, so it can be repeated until the page
        // records a key without changing the field's text.
        TypeKey(frame, Qt::Key_Shift, Qt::ShiftModifier);
        // A condition that is never true makes WaitFor pause for its full 100 ms timeout before
        // the page is checked again.
        WaitFor([] { return false; }, 100);
        return !KeysSeen(frame).isEmpty();
    }));
    // The Shift probes are cleared so that later checks see only the test's own keys.
    RunScript(frame, QStringLiteral("window.keys = []"));
}

TEST_F(ShellWindow, StartsOnTheStartAddressInOneTabAndCleansTheBody) {
    OpenWindow();
    ASSERT_EQ(Window->TabFrames().Count(), 1);
    // The first tab's sheet is numbered 1.
    EXPECT_EQ(Window->TabFrames().Item(0)->SheetName, QStringLiteral("sheet1"));
    EXPECT_EQ(Current().View()->url(), Platform("/plain"));
    EXPECT_TRUE(WaitFor([this] { return Window->TabRow()->tabText(0) == QStringLiteral("Plain"); }));
    // The shell sets the loaded page body's border style to none.
    EXPECT_EQ(RunScript(Current(), QStringLiteral("document.body.style.borderStyle")).toString(),
              QStringLiteral("none"));
    EXPECT_FALSE(Current().HostsEditor());
}

struct TTitleCase {
    const char* Name;
    QString Title;
    QString Caption;
};

class TabTitles : public ShellWindow, public ::testing::WithParamInterface<TTitleCase> {};

TEST_P(TabTitles, CaptionIsShortenedAndHintKeepsTheWholeTitle) {
    OpenWindow();
    RunScript(Current(), QStringLiteral("document.title = '%1'").arg(GetParam().Title));
    // Captions keep at most ten characters. The ten-character title stays whole, while the
    // eleven-character one is cut to its first ten followed by '...'.
    ASSERT_TRUE(WaitFor([this] { return Window->TabRow()->tabText(0) == GetParam().Caption; }))
        << Window->TabRow()->tabText(0).toStdString();
    // The tooltip keeps the full title, while the sheet's window title matches the shortened
    // caption.
    EXPECT_EQ(Window->TabRow()->tabToolTip(0), GetParam().Title);
    EXPECT_EQ(Window->TabFrames().Item(0)->Sheet->windowTitle(), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabTitles,
                         ::testing::Values(TTitleCase{"TenCharacters", QStringLiteral("科技奖励申报平台首页"),
                                                      QStringLiteral("科技奖励申报平台首页")},
                                           TTitleCase{"ElevenCharacters", QStringLiteral("科技奖励申报平台的首页"),
                                                      QStringLiteral("科技奖励申报平台的首...")}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TCloseCase {
    const char* Name;
    int Tabs;
    int ExpectedTabs;
    int ExpectedCurrent;
    QString ExpectedSheet; // the active sheet afterwards
};

class ClosingTabs : public ShellWindow, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(ClosingTabs, CloseTheActiveTab) {
    OpenWindow();
    // Opens Tabs minus 1 further tabs; the last one opened is active when CloseCurrentTab runs.
    for (int i = 1; i < GetParam().Tabs; ++i)
        Window->OpenTab(Platform("/plain"));
    Window->CloseCurrentTab();
    EXPECT_EQ(Window->TabRow()->count(), GetParam().ExpectedTabs);
    EXPECT_EQ(Window->TabFrames().Count(), GetParam().ExpectedTabs);
    EXPECT_EQ(Window->TabRow()->currentIndex(), GetParam().ExpectedCurrent);
    ASSERT_NE(Window->CurrentFrame(), nullptr);
    EXPECT_EQ(Window->CurrentFrame()->TabFrame->SheetName, GetParam().ExpectedSheet);
    EXPECT_TRUE(Window->CurrentFrame()->TabFrame->Sheet->isVisible());
}

// With three tabs the active third sheet closes, and the second sheet at index 1 becomes active.
INSTANTIATE_TEST_SUITE_P(Cases, ClosingTabs,
                         ::testing::Values(
                             // The only tab gives way to a fresh one; sheet numbers are never reused.
                             TCloseCase{"OnlyTab", 1, 1, 0, QStringLiteral("sheet2")},
                             TCloseCase{"LastOfThree", 3, 2, 1, QStringLiteral("sheet2")}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShellWindow, TheFreshTabAfterTheOnlyOneClosedGoesToTheStartAddress) {
    OpenWindow();
    Window->CloseCurrentTab();
    // Completed reaches 2 only after the replacement tab's start page has also finished loading.
    ASSERT_TRUE(WaitFor([this] { return Completed == 2; }));
    EXPECT_EQ(Current().View()->url(), Platform("/plain"));
}

TEST_F(ShellWindow, NewWindowsOpenInTabsAndAPageThatClosesItselfClosesItsTab) {
    OpenWindow("/opener");
    RunScript(Current(), QStringLiteral("document.getElementById('open').click()"));
    // The window opened by the page becomes a second, active tab, and its load counts toward
    // Completed like the first.
    ASSERT_TRUE(WaitFor([this] { return Window->TabRow()->count() == 2 && Completed == 2; }));
    EXPECT_EQ(Window->TabRow()->currentIndex(), 1);
    EXPECT_EQ(Current().View()->url(), Platform("/plain"));
    // The page closing its own window removes its tab, and the opener's tab becomes active again.
    RunScript(Current(), QStringLiteral("window.close()"));
    ASSERT_TRUE(WaitFor([this] { return Window->TabRow()->count() == 1; }));
    EXPECT_EQ(Current().View()->url(), Platform("/opener"));
}

struct TEnterCase {
    const char* Name;
    bool PlatformOrigin;
    std::string Path;
    bool HostsEditor;
    QStringList KeysInPage;
};

class EnterKey : public ShellWindow, public ::testing::WithParamInterface<TEnterCase> {};

TEST_P(EnterKey, BecomesExactlyOneCtrlEnterOnlyOnPagesWithTheControl) {
    OpenWindow();
    // Platform and Foreign serve the same path from different origins, so the editor declaration
    // on /editor only gives a control on the platform origin.
    Load(GetParam().PlatformOrigin ? Platform(GetParam().Path) : Foreign(GetParam().Path));
    EXPECT_EQ(Current().HostsEditor(), GetParam().HostsEditor);
    RunScript(Current(), QStringLiteral("document.getElementById('field').focus()"));
    WaitUntilThePageTakesKeys(Current());
    // Return carries '\r' as its text, like a real keyboard event.
    TypeKey(Current(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    TypeKey(Current(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Waits for at least the expected number of keys and then compares the exact list, so an extra
    // key such as a second Ctrl+Enter fails the check.
    ASSERT_TRUE(WaitFor([this] { return KeysSeen(Current()).size() >= GetParam().KeysInPage.size(); }))
        << KeysSeen(Current()).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(KeysSeen(Current()), GetParam().KeysInPage);
    // After the Return release the rules must not still be translating, since while they are, a
    // further Enter passes untranslated.
    EXPECT_FALSE(Window->Filter().Rules().Translating());
}

// On the editor page the page sees Ctrl go down and then Enter with Ctrl, recorded as
// 'Control+ctrl' and 'Enter+ctrl', in place of a plain Enter.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterKey,
    ::testing::Values(
        TEnterCase{"PlainPage", true, "/plain", false, {QStringLiteral("Enter"), QStringLiteral("a")}},
        TEnterCase{"EditorPage",
                   true,
                   "/editor",
                   true,
                   {QStringLiteral("Control+ctrl"), QStringLiteral("Enter+ctrl"), QStringLiteral("a")}},
        // A foreign page that copies the declaration gets no control, so Enter stays Enter there.
        TEnterCase{
            "ForeignPageWithTheDeclaration", false, "/editor", false, {QStringLiteral("Enter"), QStringLiteral("a")}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShellWindow, CtrlCCopiesFromThePageAndAPlainLetterIsTyped) {
    OpenWindow();
    // A known earlier clipboard value shows whether Ctrl+C actually copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    RunScript(Current(),
              QStringLiteral("var r=document.createRange();r.selectNodeContents(document.getElementById('text'));"
                             "getSelection().removeAllRanges();getSelection().addRange(r);"));
    // Ctrl+C is the page's copy command, so the selected contents of #text reach the clipboard.
    TypeKey(Current(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text() == QStringLiteral("copy me"); }))
        << QApplication::clipboard()->text().toStdString();
    RunScript(Current(), QStringLiteral("document.getElementById('field').focus()"));
    TypeKey(Current(), Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_TRUE(WaitFor([this] {
        return RunScript(Current(), QStringLiteral("document.getElementById('field').value")).toString() ==
               QStringLiteral("c");
    }));
    // The plain c is typed into the field and leaves the clipboard unchanged.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copy me"));
}

TEST_F(ShellWindow, PlatformPagesCannotOpenLocalFiles) {
    OpenWindow();
    RunScript(Current(), QStringLiteral("location.href = 'file:///etc/hostname'"));
    QApplication::processEvents();
    // A blocked navigation cannot be polled for, so the test waits half a second and then checks
    // that the page stayed.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(Current().View()->url(), Platform("/plain"));
}

TEST_F(ShellWindow, TheCloseButtonSitsOverTheActiveTabsRightEnd) {
    OpenWindow();
    Window->OpenTab(Platform("/plain"));
    Window->OpenTab(Platform("/plain"));
    auto* button = Window->findChild<QToolButton*>(QStringLiteral("closeTabButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // With the third of three tabs active, the expected x is the row's x plus 150 times 3 plus 2,
    // minus 10. With the first tab active, it is the row's x plus 150 minus 10, so the button
    // moves with the active tab.
    EXPECT_EQ(button->x(), Window->TabRow()->x() + 150 * 3 + 2 - 10);
    EXPECT_EQ(button->toolTip(), QStringLiteral("关闭选项卡"));
    Window->TabRow()->setCurrentIndex(0);
    EXPECT_EQ(button->x(), Window->TabRow()->x() + 150 - 10);
    button->click();
    // The button closes the now active first tab, leaving two tabs.
    EXPECT_EQ(Window->TabRow()->count(), 2);
}

TEST_F(ShellWindow, RestoreAndMaximiseShareOnePlaceAndTheSize) {
    OpenWindow();
    auto* back = Window->findChild<QToolButton*>(QStringLiteral("btnBack"));
    auto* max = Window->findChild<QToolButton*>(QStringLiteral("btnMax"));
    ASSERT_TRUE(back && max);
    EXPECT_TRUE(back->isVisible());
    // Only one of the two buttons shows at a time, starting with btnBack.
    EXPECT_FALSE(max->isVisible());
    back->click();
    EXPECT_TRUE(max->isVisible());
    // Restoring gives a 1024 by 720 window and shows btnMax exactly where btnBack was.
    EXPECT_EQ(Window->size(), QSize(1024, 720));
    EXPECT_EQ(max->pos(), back->pos());
    max->click();
    EXPECT_TRUE(back->isVisible());
    // Maximising fills the primary screen's available geometry.
    EXPECT_EQ(Window->geometry(), QApplication::primaryScreen()->availableGeometry());
}

TEST_F(ShellWindow, ClosingAsksFirstAndCancelKeepsTheWindow) {
    OpenWindow();
    // The scripted UI answers the next confirmation with Cancel, so close() returns false and the
    // window stays visible.
    Ui.QueueAnswer(TMsgResult::Cancel);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    Ui.QueueAnswer(TMsgResult::Ok);
    EXPECT_TRUE(Window->close());
    // Each close attempt asked exactly once, and each question is recorded as its title and text
    // joined by '|'.
    EXPECT_THAT(Ui.Messages(),
                ElementsAre("关闭|关闭前请确认是否保存，是否关闭？", "关闭|关闭前请确认是否保存，是否关闭？"));
}

} // namespace
} // namespace vorax::shell::test
