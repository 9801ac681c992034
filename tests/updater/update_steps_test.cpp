/*
 * Drives TUpdateSteps against a loopback TUpdateSite, with a scripted message box and a view that
 * records calls instead of drawing. Each test gets a fresh program folder holding a client script
 * and writes an update.dll that points at the site. It then queues the answer to the update
 * question and calls StartUp. Afterwards it reads back the installed files, the backups and the
 * IsUpdate flag, the rows and log the view received, and whether the client script ran. Hooks on
 * the view let a test call Interrupt or Abort from inside a download.
 */
#include "updater/update_steps.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "support/scripted_ui.h"
#include "update_site.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;
using ::testing::Contains;
using ::testing::HasSubstr;

// Keeps one caption, one icon and one empty status per added row, and the three vectors stay the
// same length so a row number indexes all of them.
class TRecordingView : public TUpdateView {
public:
    void ShowWindow() override { ++Shown; }
    void AddRow(const std::string& caption, TRowIcon icon) override {
        Rows.push_back(caption);
        Icons.push_back(icon);
        Statuses.emplace_back();
    }
    void ClearRows() override {
        Rows.clear();
        Icons.clear();
        Statuses.clear();
    }
    void SetRowIcon(int row, TRowIcon icon) override {
        // at() throws on a row number that was never added, so a bad index fails the test instead
        // of writing past the vectors.
        Icons.at(static_cast<std::size_t>(row)) = icon;
        // The hook runs after the icon is stored, so code reacting to it sees the new icon already
        // recorded.
        if (OnIcon)
            OnIcon(row, icon);
    }
    void SetRowStatus(int row, const std::string& text) override {
        // Status and log text pass through Utf8 before they are stored, and the assertions compare
        // that converted text with their literals.
        Statuses.at(static_cast<std::size_t>(row)) = Utf8(text);
    }
    void SetUrlText(const std::string& url) override { Url = url; }
    void SetFileProgress(long long maximum, long long position) override {
        // Only reports with a positive position reach the hook, so a test that aborts on progress
        // does so once bytes have arrived, never on a report of zero.
        if (OnProgress && position > 0)
            OnProgress(maximum, position);
    }
    void Log(const std::string& text) override { Text += Utf8(text); }

    // Returns the icon of the first row with that caption, or None when no row has it, which is
    // how tests tell a file never started from one that failed.
    TRowIcon IconOf(const std::string& name) const {
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i] == name)
                return Icons[i];
        return TRowIcon::None;
    }

    int Shown = 0;
    std::vector<std::string> Rows;
    std::vector<TRowIcon> Icons;
    std::vector<std::string> Statuses;
    std::string Url;
    std::string Text;
    std::function<void(int, TRowIcon)> OnIcon;
    std::function<void(long long, long long)> OnProgress;
};

class UpdateSteps : public ::testing::Test {
protected:
    // Writes the client script as the file voraxclient in the program folder, and ClientStarted
    // later waits for the log that the script appends.
    void SetUp() override { test::WriteClientScript(Home / "voraxclient"); }

    // The extra lines go inside [options] before the [update] section, and an empty url falls back
    // to the site's base address.
    void WriteOptions(const std::string& extra = "", std::string url = "") {
        if (url.empty())
            url = Site.BaseUrl();
        WriteFileAtomic(Home / "update.dll", "[options]\r\n" + extra + "[update]\r\nupdateurl=" + url + "\r\n");
    }
    // Sets the mode before StartUp, because the whole run, including any window and questions,
    // happens inside that call.
    TUpdateSteps::TStartResult Start(bool unattended = false) {
        Steps.SetUnattended(unattended);
        return Steps.StartUp();
    }
    bool ClientStarted() { return test::WaitForFile(Home / "client-started.log"); }
    std::string Installed(const std::string& name) { return ReadFileBytes(Home / name); }
    // The update counts as recorded only when [options] IsUpdate reads exactly "1", and a missing
    // key reads as "" and so counts as not recorded.
    bool IsUpdateRecorded() { return TIniFile(Home / "update.dll").ReadString("options", "IsUpdate", "") == "1"; }

    TTempFolder Home;
    test::TUpdateSite Site;
    test::TScopedScriptedUi Ui;
    TRecordingView View;
    // Declared last because members are built in declaration order, so Home and View already exist
    // when TUpdateSteps takes them.
    TUpdateSteps Steps{Home.Path(), View};
};

TEST_F(UpdateSteps, WithoutAnOptionsFileNothingStarts) {
    Site.Publish("a.txt", "a");
    EXPECT_EQ(Start(), TUpdateSteps::TStartResult::End);
    // No list request at all, so without update.dll the steps end before contacting the site.
    EXPECT_EQ(Site.ListRequests(), 0);
    // A 300 ms wait is enough to show that nothing started, where the five-second default would
    // only slow the test.
    EXPECT_FALSE(test::WaitForFile(Home / "client-started.log", 300));
}

TEST_F(UpdateSteps, NothingToUpdateStartsTheClientAtOnceWithoutAWindow) {
    WriteFileAtomic(Home / "a.txt", "a");
    Site.Publish("a.txt", "a");
    WriteOptions();
    EXPECT_EQ(Start(), TUpdateSteps::TStartResult::End);
    EXPECT_TRUE(ClientStarted());
    EXPECT_EQ(View.Shown, 0);
    EXPECT_TRUE(Ui.Interactions().empty());
    EXPECT_EQ(View.Url, Site.BaseUrl());
    // Both working folders are created even on a run that has nothing to update.
    EXPECT_TRUE(fs::is_directory(Home / "update"));
    EXPECT_TRUE(fs::is_directory(Home / "backup"));
}

TEST_F(UpdateSteps, CancelStartsTheClientWithoutDownloading) {
    WriteFileAtomic(Home / "a.txt", "old");
    Site.Publish("a.txt", "new");
    WriteOptions();
    Ui.QueueAnswer(TMsgResult::Cancel);
    EXPECT_EQ(Start(), TUpdateSteps::TStartResult::End);
    EXPECT_THAT(Ui.Messages(), Contains("提示|发现有程序需要更新，是否更新程序？"));
    EXPECT_TRUE(ClientStarted());
    EXPECT_EQ(Installed("a.txt"), "old");
    // Exactly one fetch: answering Ok would fetch the list a second time, as
    // SecondListFetchFailingInstallsNothing relies on, but Cancel stops after the first.
    EXPECT_EQ(Site.ListRequests(), 1);
    EXPECT_FALSE(IsUpdateRecorded());
}

TEST_F(UpdateSteps, OkDownloadsBacksUpInstallsAndRunsTheFollowUpSteps) {
    WriteFileAtomic(Home / "a.txt", "old a");
    WriteFileAtomic(Home / "same.txt", "same");
    Site.Publish("a.txt", "new a");
    Site.Publish("same.txt", "same");
    // With regsvr32=1 on the shared library, the probe runs and leaves unregistered.log in the lib
    // folder, which is waited for below.
    Site.Publish("lib/probe.so", ReadFileBytes(VORAX_UNREGISTER_PROBE), {{"regsvr32", "1"}});
    // run=1 executes the script, while on readme.txt the same key opens it with the default
    // program, which is checked below through the scripted UI's open-default interaction.
    Site.Publish("setup.sh", "#!/bin/sh\necho ran > setup-ran.log\n", {{"run", "1"}});
    Site.Publish("readme.txt", "read me", {{"run", "1"}});
    WriteOptions("Theme=kept\r\n");
    Ui.QueueAnswer(TMsgResult::Ok);
    EXPECT_EQ(Start(), TUpdateSteps::TStartResult::End);

    EXPECT_EQ(View.Shown, 1);
    EXPECT_THAT(Ui.Messages(), Contains("提示|更新完成，点击确定进入系统"));
    EXPECT_EQ(Installed("a.txt"), "new a");
    EXPECT_EQ(ReadFileBytes(Home / "backup" / "a.txt.bak"), "old a");
    EXPECT_EQ(View.IconOf("same.txt"), TRowIcon::NotNeeded);
    EXPECT_EQ(View.IconOf("a.txt"), TRowIcon::Downloaded);
    EXPECT_FALSE(fs::exists(Home / "update" / "a.txt")) << "the download is moved into place";
    EXPECT_TRUE(IsUpdateRecorded());
    // Writing IsUpdate keeps the other [options] keys, so Theme survives the update.
    EXPECT_EQ(TIniFile(Home / "update.dll").ReadString("options", "Theme", ""), "kept");
    EXPECT_TRUE(ClientStarted());
    // Started programs and the probe run as child processes, so their output files are polled for
    // rather than checked at once.
    EXPECT_TRUE(test::WaitForFile(Home / "lib" / "unregistered.log"));
    EXPECT_TRUE(test::WaitForFile(Home / "setup-ran.log"));
    bool openedReadme = false;
    for (const auto& interaction : Ui.Interactions())
        openedReadme = openedReadme || (interaction.Kind == "open-default" &&
                                        Utf8(interaction.Text) == (Home.Path() / "readme.txt").string());
    EXPECT_TRUE(openedReadme);
    EXPECT_THAT(View.Text, HasSubstr("连接远程文件：" + Site.BaseUrl() + "a.txt"));
    EXPECT_THAT(View.Text, HasSubstr("same.txt文件不需要更新，跳过下载"));
}

TEST_F(UpdateSteps, UnattendedRunShowsNothing) {
    WriteFileAtomic(Home / "a.txt", "old a");
    Site.Publish("a.txt", "new a");
    WriteOptions();
    EXPECT_EQ(Start(true), TUpdateSteps::TStartResult::End);
    EXPECT_EQ(View.Shown, 0);
    EXPECT_TRUE(Ui.Messages().empty());
    EXPECT_EQ(Installed("a.txt"), "new a");
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateSteps, FailedOrCorruptDownloadsKeepTheInstalledCopy) {
    for (const char* name : {"gone.txt", "corrupt.txt", "good.txt", "nodigest.txt"})
        WriteFileAtomic(Home / name, std::string("old ") + name);
    // gone.txt is listed but never published, so the site answers 404 for it.
    Site.ListOnly("gone.txt", {{"FileMD5", Md5Hex("whatever")}});
    Site.Publish("corrupt.txt", "tampered", {{"FileMD5", Md5Hex("genuine")}});
    Site.Publish("good.txt", "new good");
    // An empty FileMD5 leaves nothing to verify against, and this file must stay uninstalled just
    // like a mismatch.
    Site.Publish("nodigest.txt", "unverifiable", {{"FileMD5", ""}});
    WriteOptions();
    Ui.QueueAnswer(TMsgResult::Ok);
    Start();
    EXPECT_EQ(Installed("gone.txt"), "old gone.txt");
    EXPECT_EQ(Installed("corrupt.txt"), "old corrupt.txt");
    EXPECT_EQ(Installed("nodigest.txt"), "old nodigest.txt");
    // One failed file fails the update: the good one waits for a run in which all arrive.
    EXPECT_EQ(Installed("good.txt"), "old good.txt");
    EXPECT_FALSE(IsUpdateRecorded());
    EXPECT_EQ(View.IconOf("gone.txt"), TRowIcon::Failed);
    EXPECT_EQ(View.IconOf("corrupt.txt"), TRowIcon::Failed);
    // good.txt still shows Downloaded: it arrived and matched, and only its install was withheld
    // because the other files failed.
    EXPECT_EQ(View.IconOf("good.txt"), TRowIcon::Downloaded);
    // The server answered 404 for the file the list names: that, not the network, is the cause.
    EXPECT_THAT(Ui.Messages(), Contains("提示；|升级服务器上没有这个文件（HTTP 404）：" + Site.BaseUrl() + "gone.txt"));
    // The count 3 covers gone, corrupt and nodigest, and good.txt is not among them.
    EXPECT_THAT(Ui.Messages(), Contains("提示|有3个文件未能下载或校验不符，本次不安装任何文件，请稍后重试。"));
    // A download that fails its digest is not left behind in the update folder.
    EXPECT_FALSE(fs::exists(Home / "update" / "corrupt.txt"));
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateSteps, AnswerWithoutContentLengthStillTransfers) {
    Site.PublishChunked("stream.bin", "streamed bytes");
    Site.ListOnly("stream.bin", {{"FileMD5", Md5Hex("streamed bytes")}});
    WriteOptions();
    Ui.QueueAnswer(TMsgResult::Ok);
    Start();
    EXPECT_EQ(Installed("stream.bin"), "streamed bytes");
    // The chunked file is the only listed entry, so its status sits at row 0.
    EXPECT_EQ(View.Statuses.at(0), "需要创建");
}

TEST_F(UpdateSteps, AddressBoxWithoutTrailingSlashGetsOne) {
    WriteOptions();
    // This first run finds an empty list and ends, and the file is published only afterwards for
    // the direct DownloadAll call.
    EXPECT_EQ(Start(), TUpdateSteps::TStartResult::End);
    Site.Publish("a.txt", "new a");
    // substr drops the final slash of the base address to exercise the added slash.
    Steps.SetUrlText(Site.BaseUrl().substr(0, Site.BaseUrl().size() - 1));
    // With one file listed, DownloadAll is expected to return 1 and leave the fetched file in the
    // update folder, uninstalled.
    EXPECT_EQ(Steps.DownloadAll(), 1);
    EXPECT_EQ(Steps.UrlText(), Site.BaseUrl());
    EXPECT_EQ(View.Url, Site.BaseUrl());
    EXPECT_EQ(ReadFileBytes(Home / "update" / "a.txt"), "new a");
}

TEST_F(UpdateSteps, SecondListFetchFailingInstallsNothing) {
    WriteFileAtomic(Home / "a.txt", "old a");
    Site.Publish("a.txt", "new a");
    // The first fetch, which finds the change, succeeds, and the fetch made after Ok answers 500.
    Site.FailListFrom(2);
    WriteOptions();
    Ui.QueueAnswer(TMsgResult::Ok);
    Start();
    EXPECT_THAT(Ui.Messages(), Contains("错误提示|取得升级信息出错！"));
    EXPECT_THAT(Ui.Messages(), ::testing::Not(Contains("提示|更新完成，点击确定进入系统")));
    EXPECT_EQ(Installed("a.txt"), "old a");
    EXPECT_FALSE(IsUpdateRecorded());
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateSteps, StopButtonEndsTheDownloadBeforeTheNextFile) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Site.Publish(name, std::string("new ") + name);
    WriteOptions();
    // Interrupting when a.txt is marked Downloaded lets that transfer finish but stops before
    // b.txt gets an icon.
    View.OnIcon = [this](int, TRowIcon icon) {
        if (icon == TRowIcon::Downloaded)
            Steps.Interrupt();
    };
    Ui.QueueAnswer(TMsgResult::Ok);
    Start();
    EXPECT_EQ(View.IconOf("a.txt"), TRowIcon::Downloaded);
    EXPECT_EQ(View.IconOf("b.txt"), TRowIcon::None);
    EXPECT_FALSE(fs::exists(Home / "a.txt")) << "an interrupted update installs nothing";
    EXPECT_FALSE(IsUpdateRecorded());
    EXPECT_THAT(View.Text, HasSubstr("已中断下载;"));
}

TEST_F(UpdateSteps, QuittingDuringATransferStopsItAndStartsNothing) {
    // 4 << 20 is 4194304 bytes, large enough that the progress hook can fire while the body is
    // still arriving.
    Site.Publish("big.bin", std::string(4 << 20, 'x'));
    Site.Publish("next.txt", "next");
    WriteOptions();
    // Transferring() is checked first so Abort is only called while a transfer is running.
    View.OnProgress = [this](long long, long long) {
        if (Steps.Transferring())
            Steps.Abort();
    };
    Ui.QueueAnswer(TMsgResult::Ok);
    Start();
    EXPECT_EQ(View.IconOf("big.bin"), TRowIcon::Failed);
    EXPECT_EQ(View.IconOf("next.txt"), TRowIcon::None);
    EXPECT_FALSE(fs::exists(Home / "big.bin"));
    EXPECT_FALSE(fs::exists(Home / "update" / "big.bin"));
    EXPECT_FALSE(fs::exists(Home / "update" / "big.bin.part"));
    // The question is the only message: an abort adds neither a completion nor a failure message.
    EXPECT_EQ(Ui.Messages(), std::vector<std::string>{"提示|发现有程序需要更新，是否更新程序？"});
    EXPECT_FALSE(test::WaitForFile(Home / "client-started.log", 300));
}

TEST_F(UpdateSteps, RefusedEntriesAreLoggedAndNeverWritten) {
    Site.Publish("good.txt", "good");
    // One name climbs out of the folder, and doc.txt gives an absolute FilePath. Both are refused,
    // and the log quotes the section and its offending key.
    Site.ListOnly("../escape.sh", {{"run", "1"}, {"FileMD5", Md5Hex("x")}});
    Site.ListOnly("doc.txt", {{"FilePath", "/tmp"}, {"FileMD5", Md5Hex("x")}});
    WriteOptions();
    EXPECT_EQ(Start(true), TUpdateSteps::TStartResult::End);
    EXPECT_EQ(Installed("good.txt"), "good");
    EXPECT_FALSE(fs::exists(Home.Path().parent_path() / "escape.sh"));
    EXPECT_THAT(View.Text, HasSubstr("拒绝升级项：[../escape.sh]"));
    EXPECT_THAT(View.Text, HasSubstr("FilePath=/tmp"));
    // Refused entries get no row, so good.txt is the only row the view shows.
    EXPECT_EQ(View.Rows, std::vector<std::string>{"good.txt"});
}

TEST_F(UpdateSteps, NextStartAfterAnUpdateBacksUpBeforeFetching) {
    // IsUpdate=1 and an update.dat left by an earlier run make this start back up a.txt, which
    // differs from the listed digest.
    WriteOptions("IsUpdate=1\r\n");
    fs::create_directories(Home / "update");
    WriteFileAtomic(Home / "update" / "update.dat", "[a.txt]\r\nFileMD5=" + Md5Hex("listed") + "\r\n");
    WriteFileAtomic(Home / "a.txt", "installed but different");
    // With every fetch failing, the backup found afterwards must have been taken before fetching.
    Site.FailListFrom(1);
    EXPECT_EQ(Start(), TUpdateSteps::TStartResult::End);
    EXPECT_EQ(ReadFileBytes(Home / "backup" / "a.txt.bak"), "installed but different");
    EXPECT_FALSE(fs::exists(Home / "update" / "update.dat")) << "the failed fetch deleted the old list";
    EXPECT_TRUE(ClientStarted());
}

} // namespace
} // namespace vorax
