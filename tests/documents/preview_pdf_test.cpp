// The recommendation PDF: the request with the server's rate limit, the polling dialog and the download.
#include "preview_fixture.h"

#include "base/files.h"
#include "base/text.h"
#include "documents/form_gif_tip.h"
#include "documents/preview_actions.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace vorax::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// These paths are given to PlanAnswer to script the server's answer to the create request and to
// the completion poll.
const char* const kCreatePath = "daomodule/createpdffile.action";
const char* const kCompletePath = "daomodule/xmcomplete.action";

class PreviewPdfTest : public TPreviewTest {
protected:
    // The server makes no recommendation of a project whose data it has never received.
    void SetUp() override {
        TPreviewTest::SetUp();
        if (!IsSkipped()) {
            // Runs once per test, before any Show, so the server holds the project's data.
            ASSERT_TRUE(TPreviewActions(FIn).SaveAndUpload());
        }
    }
    // The tests treat delayMs as the time until the server's PDF is ready and intervalMs as the
    // least gap allowed between create requests.
    void Settings(int delayMs, int intervalMs) {
        Server().Control("settings",
                         {{"pdfDelayMs", std::to_string(delayMs)}, {"pdfIntervalMs", std::to_string(intervalMs)}});
    }
    // Presses btnBuildPDF, confirms, and returns the polling dialog it opened (nullptr when none).
    TForm_GifTip* Build() {
        // The queued Yes answers the confirmation that the click raises before generating.
        FUi.QueueAnswer(TMsgResult::Yes);
        test::Click(*FPage, "btnBuildPDF");
        // The click returns with the dialog open, so the first visible TForm_GifTip child is the
        // one it just opened.
        for (TForm_GifTip* tip : FPage->findChildren<TForm_GifTip*>())
            if (tip->isVisible())
                return tip;
        return nullptr;
    }
    static std::string Label(const TForm_GifTip& tip) { return U8(tip.StatusText()); }
};

TEST_F(PreviewPdfTest, WhileTheServerWorksTheDialogPollsOnItsTimersAndStopsWhenClosed) {
    // A ten-minute delay keeps the server working, so the dialog keeps polling.
    Settings(600000, 60000);
    Show();
    TForm_GifTip* tip = Build();
    ASSERT_NE(tip, nullptr);
    const auto requests = Server().TakeRequests("daomodule/");
    // Opening the dialog sends exactly two requests: the create request and one completion poll.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("GET /daomodule/createpdffile.action?xmguid=" + FIn.XMGUID));
    EXPECT_THAT(requests[0], HasSubstr("&type=0"));
    EXPECT_THAT(requests[1], HasSubstr("GET /daomodule/xmcomplete.action?xmguid=" + FIn.XMGUID));
    EXPECT_TRUE(tip->Polling());
    EXPECT_EQ(Label(*tip), "正在生成PDF文件，可能需要数分钟.................     ");
    EXPECT_TRUE(Child<QProgressBar>(*tip, "ProgressBar")->isVisibleTo(tip));
    EXPECT_FALSE(Child<QPushButton>(*FPage, "btnBuildPDF")->isEnabled());
    // Closing the dialog stops its timers and re-enables the build button, which was disabled
    // while polling.
    test::Click(*tip, "Btnexit");
    EXPECT_FALSE(tip->Polling());
    EXPECT_TRUE(Child<QPushButton>(*FPage, "btnBuildPDF")->isEnabled());
}

TEST_F(PreviewPdfTest, APollAnsweredOneStopsTheTimersAndTheButtonSaysOk) {
    Settings(0, 60000);
    Show();
    // Scripts the answer to the next completion poll, which the explicit Poll() below receives.
    PlanAnswer(kCompletePath, "-7");
    TForm_GifTip* tip = Build();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->Polling());
    tip->Poll();
    EXPECT_FALSE(tip->Polling());
    EXPECT_EQ(Label(*tip), "PDF文件已经生成，请点击下载推荐书按钮下载推荐书     ");
    EXPECT_EQ(U8(Child<QPushButton>(*tip, "Btnexit")->text()), "确定");
    EXPECT_FALSE(Child<QProgressBar>(*tip, "ProgressBar")->isVisibleTo(tip));
    tip->accept();
}

TEST_F(PreviewPdfTest, ARefusedPollIsShownAndEndsThePolling) {
    Show();
    TPreviewActions actions(FIn);
    // Builds the dialog directly from a job of kind "0", without pressing the button.
    TForm_GifTip tip(actions.Job("0"));
    PlanAnswer(kCompletePath, "-5");
    // Start polls at once. The scripted refusal appears as a message and as the label, and polling
    // stops.
    tip.Start();
    EXPECT_FALSE(tip.Polling());
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|项目推荐书定义对象不存在！"));
    EXPECT_EQ(Label(tip), "项目推荐书定义对象不存在！");
}

TEST_F(PreviewPdfTest, ASecondRequestTooSoonNamesWhenTheNextIsAllowed) {
    // With a one-hour interval the second request falls inside it, and the message names 59 or 60
    // minutes depending on the seconds that have passed.
    Settings(0, 60 * 60000);
    Show();
    TForm_GifTip* tip = Build();
    ASSERT_NE(tip, nullptr);
    tip->accept();
    FUi.Clear();
    // The refusal opens no dialog. The first message is the confirmation and the second is the
    // rate-limit text.
    EXPECT_EQ(Build(), nullptr);
    ASSERT_EQ(FUi.Messages().size(), 2u);
    EXPECT_THAT(FUi.Messages()[1], MatchesRegex("提示\\|操作过于频繁,您于[0-9]{4}-[0-9]{2}-[0-9]{2}/[0-9:]{8}提交了生成"
                                                "PDF请求，请于(59|60)分钟后再次提交创建请求！"));
    EXPECT_TRUE(Child<QPushButton>(*FPage, "btnBuildPDF")->isEnabled());
}

TEST_F(PreviewPdfTest, RateLimitWithoutAWaitingTimeMeansThirtyMinutes) {
    Show();
    // With an empty outtime the message falls back to 30 minutes, and the space in the date
    // becomes a slash.
    PlanAnswer(kCreatePath, "state=-6;date=2024-05-28 16:20:05;outtime=");
    EXPECT_EQ(Build(), nullptr);
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|在生成之前请先确认是否保存，否则生成的PDF文件数据可能不全，是否生成PDF文件?",
                            "提示|操作过于频繁,您于2024-05-28/16:20:05提交了生成PDF请求，请于30分钟"
                            "后再次提交创建请求！"));
}

TEST_F(PreviewPdfTest, RequestRefusalsHaveTheirTexts) {
    Show();
    TPreviewActions actions(FIn);
    const std::pair<const char*, const char*> cases[] = {{"state=-4", "提示|任务不存在！"},
                                                         {"state=-8", "提示|请先填写项目内容并保存后再生成！"},
                                                         {"state=-9", "提示|提交生成PDF请求出错！"},
                                                         {"busy", "提示|提交生成PDF请求出错！"}};
    // Each scripted answer yields exactly one message; "busy", which has no state, gets the same
    // text as state -9.
    for (const auto& [answer, message] : cases) {
        PlanAnswer(kCreatePath, answer);
        FUi.Clear();
        actions.RequestPdf("0");
        EXPECT_THAT(FUi.Messages(), ElementsAre(message)) << answer;
    }
}

TEST_F(PreviewPdfTest, BothVersionsAreGeneratedAndDownloadedWhereTheUserChooses) {
    Settings(0, 0);
    Show();
    TPreviewActions actions(FIn);
    // Kind "0" must download content containing "(preview)" and kind "1" content containing
    // "(final)".
    for (const char* kind : {"0", "1"}) {
        ASSERT_EQ(actions.RequestPdf(kind).State, "1");
        const fs::path target = FFiles.Path() / (std::string("recommendation") + kind);
        FUi.Clear();
        FUi.QueueFile(target);
        actions.DownloadPdf(kind);
        // The chosen path had no extension, and ".PDF" is appended to it.
        const fs::path saved = target.string() + ".PDF";
        EXPECT_THAT(FUi.Messages(), ElementsAre("提示|下载成功，保存路径为：" + saved.string()));
        // The save dialog offers the project's XMASKNO as the file name.
        EXPECT_EQ(FUi.FileChoices().back().FileName, FIn.XMASKNO);
        EXPECT_THAT(ReadFileBytes(saved), HasSubstr(kind[0] == '0' ? "(preview)" : "(final)"));
    }
}

TEST_F(PreviewPdfTest, DownloadBeforeTheServerIsReadyOffersNoSaveDialog) {
    Settings(600000, 0);
    Show();
    TPreviewActions actions(FIn);
    ASSERT_EQ(actions.RequestPdf("0").State, "1");
    FUi.Clear();
    // With a ten-minute delay the PDF is not ready, so BtnPreview shows a notice and opens no save
    // dialog.
    test::Click(*FPage, "BtnPreview");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|推荐书还未生成，可能需要数分钟......."));
    EXPECT_THAT(FUi.FileChoices(), IsEmpty());
}

TEST_F(PreviewPdfTest, ADownloadThatIsNotAPdfLeavesTheUsersFileAlone) {
    Settings(0, 0);
    Show();
    TPreviewActions actions(FIn);
    ASSERT_EQ(actions.RequestPdf("0").State, "1");
    const fs::path target = FFiles.Path() / "mine.PDF";
    WriteFileAtomic(target, "the user's own file");
    // The download is answered with HTML instead of PDF bytes.
    PlanAnswer("daomodule/downfile.action", "<html>error</html>", 2);
    FUi.Clear();
    FUi.QueueFile(target);
    actions.DownloadPdf("0");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|服务器返回的推荐书不是PDF文件，请稍后重新生成推荐书后再下载！"));
    // The file already at the chosen path keeps its contents.
    EXPECT_EQ(ReadFileBytes(target), "the user's own file");
}

} // namespace
} // namespace vorax::test
