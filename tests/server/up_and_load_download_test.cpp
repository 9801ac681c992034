/*
 * Exercises TUpAndLoad::DownloadFile against the scripted test server. Each case publishes bytes,
 * runs DownloadFile, then checks several things: the returned "1" or "0", the bytes at the target,
 * the boxes and wait texts the scripted user saw, and that nothing but the target remains in the
 * folder. TProgressUi wraps the scripted wait dialog so the progress totals and positions it
 * receives can be checked. TFileHolder spawns a shell that keeps a file open, so IsFileInUse can
 * be observed while EventuallyInUse polls until the state settles. TOddServerTest runs a local
 * HTTP server with hand-written routes for answers that lack a length or carry more bytes than
 * announced.
 */
#include "transfer_test.h"

#include "server/up_and_load.h"
#include "support/local_http_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scripted user whose wait dialog records the progress it is shown.
class TProgressUi : public TScopedScriptedUi {
public:
    std::vector<long long> Totals;
    std::vector<long long> Positions;

    // The base ShowWait still runs and its dialog stays owned by the wrapper, so the wait text is
    // recorded as usual and messages reach it; repaints are dropped, and every ProgressBegin and
    // Progress call is appended to Totals and Positions in call order.
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner owner) override {
        struct TWait : TWaitDialog {
            TProgressUi& Ui;
            std::unique_ptr<TWaitDialog> Inner;
            TWait(TProgressUi& ui, std::unique_ptr<TWaitDialog> inner) : Ui(ui), Inner(std::move(inner)) {}
            void SetMessage(const std::string& t) override { Inner->SetMessage(t); }
            void Repaint() override {}
            void ProgressBegin(long long total) override { Ui.Totals.push_back(total); }
            void Progress(long long current) override { Ui.Positions.push_back(current); }
        };
        return std::make_unique<TWait>(*this, TScopedScriptedUi::ShowWait(text, owner));
    }
};

class TDownloadTest : public TTransferTest {
protected:
    // A file the server hands out from its static folder.
    std::string Publish(const std::string& name, const std::string& bytes) {
        // Files written under the server's data folder "static" are served at the server URL of
        // the same name.
        const auto folder = Server().DataFolder() / "static";
        std::filesystem::create_directories(folder);
        WriteFileAtomic(folder / name, bytes);
        return Server().Url(name);
    }

    // Each byte is i*13+5 kept to its low eight bits: i=0 gives 5, i=1 gives 18, i=20 gives 265,
    // stored as 9. A copy that is shifted, truncated or zero-filled therefore does not compare
    // equal.
    static std::string Bytes(std::size_t size) {
        std::string out(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            out[i] = static_cast<char>(i * 13 + 5);
        return out;
    }

    // Only the target itself: no partial file stays beside it.
    std::vector<std::string> FilesInFolder() const {
        // Only the top level of FFiles is listed, not its subfolders.
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(FFiles.Path()))
            out.push_back(entry.path().filename().string());
        return out;
    }

    TUpAndLoad FLoader;
};

TEST_F(TDownloadTest, StoresTheWholeFileAndShowsProgressUpToTheTotal) {
    // This local scripted user receives the wait dialog and boxes, so the checks below read ui
    // instead of FUi.
    TProgressUi ui;
    const std::string bytes = Bytes(300000);
    const auto target = FFiles / "t.bin";
    EXPECT_EQ(FLoader.DownloadFile(Publish("t.bin", bytes), target, TDownloadKind::Attachment), "1");
    EXPECT_EQ(ReadFileBytes(target), bytes);
    EXPECT_THAT(ui.WaitTexts(), ElementsAre("正在下载数据，请等待................."));
    // A single ProgressBegin with the full 300000 bytes, and a last position equal to it, show
    // that progress reaches the end.
    EXPECT_THAT(ui.Totals, ElementsAre(300000));
    ASSERT_FALSE(ui.Positions.empty());
    EXPECT_EQ(ui.Positions.back(), 300000);
    EXPECT_THAT(ui.Messages(), IsEmpty());
    EXPECT_THAT(FilesInFolder(), ElementsAre("t.bin"));
}

TEST_F(TDownloadTest, AShorterDownloadLeavesNoStaleTailOfTheOldFile) {
    const auto target = FFiles / "t.bin";
    // The old file is longer than the new content, so reading back exactly "new" shows the target
    // was replaced rather than written over in place with 4997 old bytes left behind.
    WriteFileAtomic(target, std::string(5000, 'o'));
    EXPECT_EQ(FLoader.DownloadFile(Publish("t.bin", "new"), target, TDownloadKind::Pdf), "1");
    EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST_F(TDownloadTest, AnEmptyRemoteFileDownloadsNothing) {
    const auto target = FFiles / "t.bin";
    // A zero-length remote file counts as a failure: "0", no target is created, and there is no
    // box or wait dialog at all.
    EXPECT_EQ(FLoader.DownloadFile(Publish("t.bin", ""), target, TDownloadKind::Attachment), "0");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_THAT(FUi.Interactions(), IsEmpty());
}

TEST_F(TDownloadTest, AFailedSizeQueryShowsItsBoxAndDownloadsNothing) {
    const auto target = FFiles / "t.bin";
    EXPECT_EQ(FLoader.DownloadFile(Server().Url("no/such/file.bin"), target, TDownloadKind::Attachment), "0");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示；|获取文件大小失败，请确定网络连接正常或下载模板文件存在！"));
    // The size-query box is not shown top-most.
    EXPECT_FALSE(FUi.Interactions().front().Message.TopMost);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(TDownloadTest, ABrokenTransferKeepsTheOldFileAndLeavesNoPartialFile) {
    const auto target = FFiles / "t.bin";
    WriteFileAtomic(target, "old");
    const std::string url = Publish("t.bin", Bytes(100000));
    // One request is let through before the break, so the size query succeeds and the transfer
    // request itself fails.
    PlanPass("t.bin", 1);
    PlanBreak("t.bin");
    EXPECT_EQ(FLoader.DownloadFile(url, target, TDownloadKind::Attachment), "0");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示；|网络连接失败，请确定网络连接正常和网址正确！"));
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_THAT(FilesInFolder(), ElementsAre("t.bin"));
}

TEST_F(TDownloadTest, ATargetThatCannotBeWrittenIsNamed) {
    // A file stands where the target's folder should be.
    WriteFileAtomic(FFiles / "folder", "in the way");
    const auto target = FFiles / "folder" / "t.bin";
    // The folder cannot be created because a file holds its name, so writing fails and the box
    // quotes the full target path.
    EXPECT_EQ(FLoader.DownloadFile(Publish("t.bin", "new"), target, TDownloadKind::Pdf), "0");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示；|无法写入文件：" + target.string() +
                                            "\n请检查该文件夹是否存在、是否可写，以及磁盘空间是否足够。"));
}

TEST_F(TDownloadTest, OnlyHttpAddressesAreFetched) {
    // A file URL, other schemes and a bare path are all refused with the same size-query box as a
    // missing file, and nothing is written.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x/", "/etc/passwd"}) {
        // Clearing between addresses makes each one produce exactly one box.
        FUi.Clear();
        EXPECT_EQ(FLoader.DownloadFile(url, FFiles / "t.bin", TDownloadKind::Template), "0") << url;
        EXPECT_THAT(FUi.Messages(), ElementsAre("提示；|获取文件大小失败，请确定网络连接正常或下载模板文件存在！"));
    }
    EXPECT_THAT(FilesInFolder(), IsEmpty());
}

// Starts `sh -c script` with the file as $1 and waits until it has opened it.
class TFileHolder {
public:
    // The script sees "holder" as $0 and the file path as $1. The constructor returns as soon as
    // the process is spawned, so callers sleep or poll with EventuallyInUse before checking.
    TFileHolder(const std::filesystem::path& file, const char* script) {
        std::string sh = "/bin/sh", c = "-c", s = script, name = "holder", path = file.string();
        char* argv[] = {sh.data(), c.data(), s.data(), name.data(), path.data(), nullptr};
        posix_spawn(&FPid, argv[0], nullptr, nullptr, argv, environ);
    }
    // SIGKILL ends the sleep at once and waitpid reaps the child, so its open handle is gone by
    // the time the destructor returns.
    ~TFileHolder() {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }

private:
    pid_t FPid = -1;
};

// Polls every 10 ms for up to 200 tries, about two seconds, and returns true as soon as
// IsFileInUse gives the expected answer.
bool EventuallyInUse(const std::filesystem::path& file, bool expected) {
    for (int i = 0; i < 200; ++i) {
        if (IsFileInUse(file) == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(TDownloadTest, AFileAnotherProcessWritesIsInUseAndIsNotDownloadedOver) {
    const auto target = FFiles / "t.bin";
    WriteFileAtomic(target, "held");
    // Neither a closed file nor a missing one counts as in use.
    EXPECT_FALSE(IsFileInUse(target));
    EXPECT_FALSE(IsFileInUse(FFiles / "missing.bin"));
    {
        // The shell opens the file for reading as the stdin of sleep; after a 200 ms wait it still
        // must not count as in use.
        TFileHolder reader(target, "exec sleep 30 < \"$1\"");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(IsFileInUse(target)) << "reading does not hold a file";
    }
    // Opening with >> holds the file for writing; the download then returns "0" without a box and
    // leaves "held" in place.
    TFileHolder writer(target, "exec sleep 30 >> \"$1\"");
    ASSERT_TRUE(EventuallyInUse(target, true));
    EXPECT_EQ(FLoader.DownloadFile(Publish("t.bin", "new"), target, TDownloadKind::Attachment), "0");
    EXPECT_EQ(ReadFileBytes(target), "held");
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(TDownloadTest, AWriterHoldsTheFileUnderAnyOfItsNamesAndOnlyWhileOpen) {
    const auto target = FFiles / "scan.pdf";
    WriteFileAtomic(target, "%PDF-");
    // Both names refer to one file, so holding it through the second name must make the first
    // report in use.
    std::filesystem::create_hard_link(target, FFiles / "other-name.pdf");
    {
        TFileHolder writer(FFiles / "other-name.pdf", "exec sleep 30 >> \"$1\"");
        ASSERT_TRUE(EventuallyInUse(target, true));
    }
    // The holder's destructor has already reaped the writer, so the file is free again at once.
    EXPECT_FALSE(IsFileInUse(target)) << "the writer is gone";
    // The probe leaves nothing behind that would hold up the next writer.
    TFileHolder next(target, "exec sleep 30 >> \"$1\"");
    ASSERT_TRUE(EventuallyInUse(target, true));
}

TEST(TFileMd5, DigestsTheWholeFileInUpperCase) {
    TTempFolder folder;
    WriteFileAtomic(folder / "abc", "abc");
    // The expected values are the MD5 digests of "abc" and of empty input in uppercase hex; a
    // missing file gives an empty string.
    EXPECT_EQ(FileMD5(folder / "abc"), "900150983CD24FB0D6963F7D28E17F72");
    WriteFileAtomic(folder / "empty", "");
    EXPECT_EQ(FileMD5(folder / "empty"), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(FileMD5(folder / "missing"), "");
}

// Answers a test server gives that the stand-in never would.
class TOddServerTest : public ::testing::Test {
protected:
    // Each test registers its routes on FServer before Start and passes FServer's URLs to FLoader
    // directly.
    TScopedScriptedUi FUi;
    TLocalHttpServer FServer;
    TTempFolder FFolder;
    TUpAndLoad FLoader;
};

TEST_F(TOddServerTest, AnAnswerWithoutLengthIsStillDownloaded) {
    FServer.Routes().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called with the count of bytes sent so far. At offsets 0, 10000 and
        // 20000 it writes 10000 'c's, and at 30000 it ends, so the body is 30000 bytes with no
        // Content-Length.
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset < 30000) {
                const std::string chunk(10000, 'c');
                sink.write(chunk.data(), chunk.size());
            } else {
                sink.done();
            }
            return true;
        });
    });
    FServer.Start();
    // Without a length the size query gives -1, yet the download still succeeds by reading to the
    // end.
    EXPECT_EQ(FLoader.GetRemoteFileSize(FServer.Url("/chunked")), -1);
    EXPECT_EQ(FLoader.DownloadFile(FServer.Url("/chunked"), FFolder / "c.bin", TDownloadKind::Attachment), "1");
    EXPECT_EQ(ReadFileBytes(FFolder / "c.bin"), std::string(30000, 'c'));
}

TEST_F(TOddServerTest, MoreBytesThanAnnouncedFailTheDownload) {
    FServer.Routes().Get("/grows", [](const httplib::Request& req, httplib::Response& res) {
        // cpp-httplib answers HEAD with the Get handler, so the size query sees 100 bytes while
        // the GET body is 5000; the download must fail and leave the folder completely empty.
        res.set_content(std::string(req.method == "HEAD" ? 100 : 5000, 'g'), "application/octet-stream");
    });
    FServer.Start();
    EXPECT_EQ(FLoader.DownloadFile(FServer.Url("/grows"), FFolder / "g.bin", TDownloadKind::Attachment), "0");
    EXPECT_FALSE(std::filesystem::exists(FFolder / "g.bin"));
    EXPECT_TRUE(std::filesystem::is_empty(FFolder.Path()));
}

} // namespace
} // namespace vorax::test
