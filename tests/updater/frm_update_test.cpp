/*
 * Drives the updater wizard window TFrmUpdate over a temporary home folder. The scripted UI
 * records the message boxes the window raises and answers them from a queue. A local update site
 * serves a file list and file contents, so a download runs for real. The tests check the starting
 * page and wizard buttons, the log panel, choosing a server from Update.ini, a manual download
 * that fetches files without installing them and then asks before closing, and stepping back a
 * page.
 */
#include "updater/frm_update.h"

#include "base/files.h"
#include "support/scripted_ui.h"
#include "ui/support/qt_test.h"
#include "update_site.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::U8;

// Each test gets a fresh home folder and a scripted UI. The Ui member queues answers and records
// messages.
class FrmUpdate : public ::testing::Test {
protected:
    test::TTempFolder Home;
    test::TScopedScriptedUi Ui;
};

TEST_F(FrmUpdate, StartsOnTheFileListWithTheWizardButtons) {
    TFrmUpdate window(Home.Path());
    EXPECT_EQ(U8(window.Title()), "网络升级程序");
    // The window opens on page 1, the file list, not on page 0.
    EXPECT_EQ(Child<QStackedWidget>(window, "Notebook1")->currentIndex(), 1);
    auto* files = Child<QTreeWidget>(window, "ListView_files");
    EXPECT_EQ(U8(files->headerItem()->text(0)), "文件名");
    EXPECT_EQ(U8(files->headerItem()->text(2)), "本地状态");
    // The second column has a fixed width of 110 pixels.
    EXPECT_EQ(files->columnWidth(1), 110);
    EXPECT_TRUE(Child<QPushButton>(window, "btnFinish")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(window, "btn_pre")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(window, "btn_next")->isDefault());
    EXPECT_EQ(U8(Child<QPushButton>(window, "btn_next")->text()), "下载文件");
    // Button2 stays disabled until there is something for it to act on.
    EXPECT_FALSE(Child<QPushButton>(window, "Button2")->isEnabled());
}

TEST_F(FrmUpdate, LogButtonTogglesTheLogPanel) {
    TFrmUpdate window(Home.Path());
    window.show();
    // The height with the log panel closed. A second click must return exactly to it.
    const int closed = window.height();
    test::Click(window, "Button1");
    EXPECT_TRUE(window.LogVisible());
    EXPECT_GT(window.height(), closed);
    test::Click(window, "Button1");
    EXPECT_FALSE(window.LogVisible());
    EXPECT_EQ(window.height(), closed);
}

TEST_F(FrmUpdate, ServerListFillsTheAddressFromUpdateIni) {
    // Each key of the [update] section becomes one server row, in file order. Row 1 is the "spare"
    // address.
    WriteFileAtomic(Home / "Update.ini",
                    "[update]\r\nmain=http://a.example/voraxclient/\r\nspare=http://b.example/v/\r\n");
    TFrmUpdate window(Home.Path());
    auto* servers = Child<QListWidget>(window, "ListBox_servers");
    ASSERT_EQ(servers->count(), 2);
    servers->setCurrentRow(1);
    // Selecting the row is not enough; the click handler is what copies the address into the edit
    // and into Steps().
    window.ServerClicked();
    EXPECT_EQ(U8(Child<QLineEdit>(window, "Edt_url")->text()), "http://b.example/v/");
    EXPECT_EQ(window.Steps().UrlText(), "http://b.example/v/");
}

TEST_F(FrmUpdate, ManualDownloadFetchesWithoutInstallingAndAsksOnClose) {
    test::TUpdateSite site;
    WriteFileAtomic(Home / "a.txt", "old");
    site.Publish("a.txt", "new");
    // update.dll is an INI text file whose updateurl key points the wizard at the test site.
    WriteFileAtomic(Home / "update.dll", "[update]\r\nupdateurl=" + site.BaseUrl() + "\r\n");
    TFrmUpdate window(Home.Path());
    // The options must load before the click, or the wizard has no address to fetch from.
    ASSERT_TRUE(window.Steps().LoadOptions());
    window.show();
    // The download has finished by the time Click returns, so the checks below see its files.
    test::Click(window, "btn_next");

    // The new bytes go to the update subfolder while the installed a.txt keeps its old bytes.
    EXPECT_EQ(ReadFileBytes(Home / "update" / "a.txt"), "new");
    EXPECT_EQ(ReadFileBytes(Home / "a.txt"), "old");
    auto* finish = Child<QPushButton>(window, "btnFinish");
    EXPECT_TRUE(finish->isVisible());
    EXPECT_EQ(U8(finish->text()), "更新升级");
    EXPECT_TRUE(Child<QPushButton>(window, "btn_next")->isHidden());
    EXPECT_EQ(Child<QTreeWidget>(window, "ListView_files")->topLevelItemCount(), 1);

    Ui.QueueAnswer(TMsgResult::No);
    // With a download done but nothing installed, closing asks first. The answer No keeps the
    // window open.
    window.reject();
    EXPECT_TRUE(window.isVisible());
    // The recorded message is the caption and the text joined by '|'.
    EXPECT_THAT(Ui.Messages(), ::testing::Contains("信息提示|文件下载已经完成，但并没有更新文件，要退出吗？"));
    Ui.QueueAnswer(TMsgResult::Yes);
    window.reject();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FrmUpdate, PreviousPageStopsAndOffersTheNextStep) {
    TFrmUpdate window(Home.Path());
    auto* notebook = Child<QStackedWidget>(window, "Notebook1");
    // Going back stops the wizard on page 0. Nothing has been downloaded there.
    window.PreviousClicked();
    EXPECT_EQ(notebook->currentIndex(), 0);
    EXPECT_FALSE(Child<QPushButton>(window, "btn_pre")->isEnabled());
    EXPECT_EQ(U8(Child<QPushButton>(window, "btn_next")->text()), "下一步");
    EXPECT_FALSE(window.Steps().Downloaded());
}

} // namespace
} // namespace vorax
