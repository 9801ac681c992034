/*
 * End-to-end tests of the editor control embedded in a shell tab, run against the seeded platform
 * server. Each test opens the window and usually opens project 0 through the start page, then
 * checks one side of the embedding. These sides are edits saved back to the server, calls between
 * the control and the page script in both directions, the control's geometry following its page
 * element, and refusal of the control on another origin. Further tests check the control's
 * lifetime across tabs and navigation. Server state is read back through ServerData and page state
 * through RunScript.
 */
#include "embedding_fixture.h"

#include "shell/control_bridge.h"

#include "base/text.h"
#include "control/vorax_library.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QTabBar>
#include <QWebEngineView>

#include <gmock/gmock.h>

namespace vorax::shell::test {
namespace {

using ::testing::HasSubstr;

// The element's box in the view's pixels, as the page lays it out.
QRect ElementBox(TFrameWebBrowse& frame) {
    // The script answers with the element's layout box in CSS pixels as [left, top, width,
    // height].
    const QVariantList box =
        RunScript(frame, QStringLiteral("(function(){var r=document.getElementById('VORAX1')"
                                        ".getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()"))
            .toList();
    // CSS pixels are scaled by the zoom to give view pixels. At zoom 1.5, a box at left 10 and 400
    // wide becomes left 15 and 600 wide. Any answer other than four values gives an empty QRect.
    const double zoom = frame.View()->zoomFactor();
    return box.size() == 4 ? QRect(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom),
                                   qRound(box[2].toDouble() * zoom), qRound(box[3].toDouble() * zoom))
                           : QRect();
}

TEST_F(EmbeddingTest, AProjectOpenedFromTheStartPageLoadsInTheControlAndSavesToThePlatform) {
    OpenWindow();
    // The start page lists the seeded demo project by name before any project is opened.
    EXPECT_THAT(RunScript(Current(), QStringLiteral("document.body.innerText")).toString().toStdString(),
                HasSubstr("演示项目1"));
    OpenProject(0);
    EXPECT_TRUE(Current().HostsEditor());
    // The control is a direct child of the web view and sits exactly over its element's box.
    EXPECT_EQ(ControlWidget()->parentWidget(), Current().View());
    EXPECT_EQ(ControlWidget()->geometry(), ElementBox(Current()));

    TypeProjectName(QStringLiteral("在外壳中修改的项目名称"));
    auto* save = ControlWidget()->findChild<QAbstractButton*>(QStringLiteral("BtnSave"));
    ASSERT_NE(save, nullptr);
    // The save goes through the control's own button. The server data is polled until the new name
    // appears, and on failure the scripted UI's messages are printed to show what the control
    // reported.
    save->click();
    EXPECT_TRUE(WaitFor([this] { return ServerData(0).find("在外壳中修改的项目名称") != std::string::npos; }))
        << "the edit never reached the platform; messages: " << ::testing::PrintToString(Ui.Messages());
}

TEST_F(EmbeddingTest, OnClickBtnReachesThePageAndThePagesStatusReachesTheControl) {
    OpenWindow();
    OpenProject(0);
    // Automation is the control's scriptable object. OnClickBtn is invoked through Qt's
    // meta-object system the way an outside caller would invoke it.
    QObject* automation = Current().Controls().Control(QStringLiteral("VORAX1"))->Automation();
    int status = -1;
    ASSERT_TRUE(QMetaObject::invokeMethod(automation, "OnClickBtn", Qt::DirectConnection, Q_RETURN_ARG(int, status),
                                          Q_ARG(QString, QStringLiteral("hello word"))));
    // The page's handler answers 1 for this call and writes the button text into #status.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(RunScript(Current(), QStringLiteral("document.getElementById('status').textContent")).toString(),
              QStringLiteral("按钮：hello word"));
    auto* about = ControlWidget()->findChild<QAbstractButton*>(QStringLiteral("BtnAboutText"));
    ASSERT_NE(about, nullptr);
    // The status is cleared first, so the wait below proves that the About button caused a new
    // write rather than leaving the earlier one.
    RunScript(Current(), QStringLiteral("document.getElementById('status').textContent = ''"));
    about->click();
    EXPECT_TRUE(WaitFor([this] {
        return RunScript(Current(), QStringLiteral("document.getElementById('status').textContent")).toString() ==
               QStringLiteral("按钮：hello word");
    }));
}

TEST_F(EmbeddingTest, ThePageReachesTheControlByIdWithAttachEventAndAddEventListener) {
    OpenWindow();
    OpenProject(0);
    // One handler is registered through attachEvent on the global name and one through
    // addEventListener on the element. Both push into window.seen, and only the second returns a
    // value, 7.
    RunScript(Current(),
              QStringLiteral("window.seen=[];VORAX1.attachEvent('OnClickBtn',function(n){seen.push('a:'+n);});"
                             "document.getElementById('VORAX1').addEventListener('OnClickBtn',"
                             "function(n){seen.push('l:'+n);return 7;});"));
    // A property set from the page reaches the control's Caption without being awaited here, hence
    // the polling.
    RunScript(Current(), QStringLiteral("VORAX1.Caption = 'set from page'"));
    EXPECT_TRUE(WaitFor([this] {
        return Current().Controls().Get(QStringLiteral("VORAX1"), QStringLiteral("Caption")).toString() ==
               QStringLiteral("set from page");
    }));
    // The event is only fired once a control method called from the page answers with a Promise,
    // which shows that calls from the page are wired.
    ASSERT_TRUE(WaitFor(
        [this] { return RunScript(Current(), QStringLiteral("VORAX1.CloseQuery() instanceof Promise")).toBool(); }));
    QObject* automation = Current().Controls().Control(QStringLiteral("VORAX1"))->Automation();
    int status = -1;
    QMetaObject::invokeMethod(automation, "OnClickBtn", Qt::DirectConnection, Q_RETURN_ARG(int, status),
                              Q_ARG(QString, QStringLiteral("x")));
    // The handlers run in the order they were added, and the status is the value of the last one.
    EXPECT_EQ(status, 7) << "the last handler's value is the answer";
    EXPECT_EQ(RunScript(Current(), QStringLiteral("seen")).toStringList(),
              (QStringList{QStringLiteral("a:x"), QStringLiteral("l:x")}));
}

TEST_F(EmbeddingTest, TheControlFollowsItsElementOnScrollResizeAndZoom) {
    OpenWindow();
    OpenProject(0);
    // A 3000-pixel body lets the page scroll by 120 pixels, which moves the element's box above
    // the view's top edge.
    RunScript(Current(), QStringLiteral("document.body.style.height='3000px';window.scrollTo(0,120)"));
    EXPECT_TRUE(WaitFor([this] { return ControlWidget()->geometry() == ElementBox(Current()); }));
    // The control follows its element even when that puts it partly outside the view.
    EXPECT_LT(ControlWidget()->y(), 0);
    RunScript(Current(), QStringLiteral("document.getElementById('VORAX1').style.width='400px'"));
    // 400 CSS pixels at zoom 1 are 400 view pixels.
    EXPECT_TRUE(WaitFor([this] { return ControlWidget()->width() == 400; }));
    Current().View()->setZoomFactor(1.5);
    // At zoom 1.5 the same 400 CSS pixels become 600 view pixels.
    EXPECT_TRUE(WaitFor([this] { return ControlWidget()->width() == 600; }));
    EXPECT_TRUE(WaitFor([this] { return ControlWidget()->geometry() == ElementBox(Current()); }));
}

TEST_F(EmbeddingTest, APageFromAnotherOriginGetsNoControlAndNoChannel) {
    OpenWindow();
    const int before = Completed;
    // 'localhost' reaches the same server and page, but from an origin other than 127.0.0.1.
    Current().Navigate(ProjectPage(0, "localhost"));
    WaitForPage(before);
    // Pauses a full second, because the absence of a control cannot be polled for; a control
    // created late would still fail the count below.
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(Current().Controls().ControlCount(), 0);
    EXPECT_FALSE(Current().HostsEditor());
    // The page sees neither the control's Init method nor Qt's web channel transport, so the
    // script yields 'undefined|false'.
    EXPECT_EQ(RunScript(Current(), QStringLiteral("typeof VORAX1.Init + '|' + !!(window.qt && qt.webChannelTransport)"))
                  .toString(),
              QStringLiteral("undefined|false"));
}

TEST_F(EmbeddingTest, TwoTabsHoldTwoControlsAndClosingATabDestroysOnlyItsOwn) {
    OpenWindow();
    OpenProject(0);
    QPointer<QWidget> first = ControlWidget();
    int before = Completed;
    // Completed is shared by all tabs, so counting from before the second tab opens waits for that
    // tab's start page.
    Window->OpenTab(StartPage());
    WaitForPage(before);
    OpenProject(1);
    QPointer<QWidget> second = ControlWidget();
    ASSERT_TRUE(first && second);
    // Each tab holds its own control instance.
    EXPECT_NE(first, second);
    // The name is typed into the second tab's control, and that tab is then closed without
    // pressing save.
    TypeProjectName(QStringLiteral("关闭选项卡时保存"));
    Window->CloseCurrentTab();
    EXPECT_TRUE(WaitFor([&second] {
        // A control freed through a deferred delete is only destroyed here once posted
        // DeferredDelete events are sent explicitly, so they are sent on every poll before
        // checking the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return second.isNull();
    })) << "the closed tab's control lives on";
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(Window->TabRow()->count(), 1);
    // Closing the tab saved project 1 with the typed name, while project 0's data stays without
    // it.
    EXPECT_NE(ServerData(1).find("关闭选项卡时保存"), std::string::npos) << "closing did not save the project";
    EXPECT_EQ(ServerData(0).find("关闭选项卡时保存"), std::string::npos) << "the other tab's project changed";
}

TEST_F(EmbeddingTest, LeavingTheProjectPageDestroysItsControlAndSavesTheProject) {
    OpenWindow();
    OpenProject(0);
    QPointer<QWidget> control = ControlWidget();
    TypeProjectName(QStringLiteral("离开页面时保存"));
    const int before = Completed;
    // Navigating the same tab back to the start page must destroy the control and save the edit,
    // as closing the tab does.
    Current().Navigate(StartPage());
    WaitForPage(before);
    EXPECT_TRUE(WaitFor([&control] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return control.isNull();
    })) << "the left page's control lives on";
    // The start page leaves no control registered in the tab.
    EXPECT_EQ(Current().Controls().ControlCount(), 0);
    EXPECT_NE(ServerData(0).find("离开页面时保存"), std::string::npos) << "leaving did not save the project";
}

} // namespace
} // namespace vorax::shell::test
