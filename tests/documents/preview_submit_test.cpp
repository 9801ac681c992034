// Checking, submitting and withdrawing on the preview page against the stand-in server.
#include "preview_fixture.h"

#include "base/text.h"
#include "model/template_data.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QPushButton>

namespace vorax::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const char* const kCommitPath = "daomodule/xmcommit.action";

// Keeps, in request order, each known endpoint name a request line contains; lines naming no known
// endpoint add nothing.
std::vector<std::string> Paths(const std::vector<std::string>& requests) {
    std::vector<std::string> paths;
    for (const std::string& line : requests)
        for (const char* path : {"savexmdata", "saveattachlist", "xmcommit", "createpdffile"})
            if (line.find(path) != std::string::npos)
                paths.push_back(path);
    return paths;
}

class PreviewSubmitTest : public TPreviewTest {
protected:
    // Clicks the named button on the preview page.
    void Click(const char* name) { test::Click(*FPage, name); }
    // Returns the status label's text as UTF-8.
    std::string Status() const { return U8(Child<QLabel>(*FPage, "lblPostStatus")->text()); }
};

TEST_F(PreviewSubmitTest, SubmissionSavesSendsChecksCommitsAndRaisesTheEditorsEvents) {
    MakeCheckPass();
    AddEditorEvent("OnPassDocBefore", "before");
    AddEditorEvent("OnPassDocAfter", "after");
    Show();
    // Yes answers the confirm-submit prompt.
    FUi.QueueAnswer(TMsgResult::Yes);
    Click("PostOk");

    // The order shows that the before event runs after the confirmation and the after event runs
    // after the success message.
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|是否确认提交？", "提示|before", "提示|项目提交成功！", "提示|after"));
    EXPECT_THAT(Paths(Server().TakeRequests("daomodule/")), ElementsAre("savexmdata", "saveattachlist", "xmcommit"));
    const std::vector<std::string> waits = FUi.WaitTexts();
    // More wait texts may follow; only the first three, for saving, uploading and uploading
    // attachments, are checked in order.
    ASSERT_GE(waits.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(waits.begin(), waits.begin() + 3),
                ElementsAre("正在保存文件，请等待.....", "正在上传文件，请等待.....", "正在上传附件文件，请等待....."));
    EXPECT_EQ(ServerStatus("xmiscommit"), "Y");
    EXPECT_EQ(FPage->CommitState(), "Y");
    EXPECT_EQ(Status(), "项目已提交！");
    EXPECT_FALSE(Child<QPushButton>(*FPage, "PostOk")->isVisibleTo(FPage.get()));
    EXPECT_TRUE(Child<QPushButton>(*FPage, "PostCancel")->isEnabled());

    // The version stamp went into the project and up with its data.
    const std::string stamp = FWork.Data().Info.XMVersion;
    // The stamp has a fixed prefix before the dot, and the same stamp must appear in the data the
    // server received.
    EXPECT_THAT(stamp, StartsWith("20241036030027."));
    const auto state = nlohmann::json::parse(Server().Control("state", {{"xmguid", FIn.XMGUID}}));
    EXPECT_THAT(state["data"].get<std::string>(), HasSubstr(stamp));
}

TEST_F(PreviewSubmitTest, ARefusedCommitNeverShowsTheSubmittedStateNotEvenInEditMode) {
    MakeCheckPass();
    AddEditorEvent("OnPassDocAfter", "after");
    // Runs once outside edit mode and once with sbrecommit Y. Show reapplies FIn each time, while
    // the editor is loaded only once.
    for (const char* sbrecommit : {"N", "Y"}) {
        FIn.Status.sbrecommit = sbrecommit;
        Show();
        const std::string before = Status();
        // The commit is refused with -3. The refusal is shown as a message, the status text and
        // CommitState stay as they were, and the after event still runs.
        PlanAnswer(kCommitPath, "-3");
        FUi.QueueAnswer(TMsgResult::Yes);
        Click("PostOk");
        EXPECT_THAT(FUi.Messages(), ElementsAre("提示|是否确认提交？", "提示：|验证码错误！", "提示|after"))
            << "sbrecommit " << sbrecommit;
        EXPECT_EQ(Status(), before);
        EXPECT_EQ(FPage->CommitState(), "N");
        EXPECT_TRUE(Child<QPushButton>(*FPage, "PostOk")->isEnabled());
    }
}

TEST_F(PreviewSubmitTest, CheckErrorsStopTheSubmissionAfterTheSaveAndAreShownAsANotice) {
    // Without MakeCheckPass the sample's faults remain, so the check fails after save and upload,
    // and no commit is sent.
    AddEditorEvent("OnPassDocAfter", "after");
    Show();
    FUi.QueueAnswer(TMsgResult::Yes);
    Click("PostOk");
    EXPECT_THAT(Paths(Server().TakeRequests("daomodule/")), ElementsAre("savexmdata", "saveattachlist"));
    // The check errors arrive as a tip interaction, not as a message box.
    ASSERT_EQ(FUi.Interactions().back().Kind, "tip");
    EXPECT_THAT(Utf8(FUi.Interactions().back().Text), HasSubstr("3.社会效益必须加入填写内容！"));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|是否确认提交？"));
    EXPECT_EQ(ServerStatus("xmiscommit"), "N");
    EXPECT_TRUE(Child<QPushButton>(*FPage, "PostOk")->isEnabled());
}

TEST_F(PreviewSubmitTest, ARefusedSaveCommitsNothing) {
    MakeCheckPass();
    Show();
    // A refused save stops the sequence before the uploads and the commit.
    PlanAnswer("daomodule/savexmdata.action", "-3");
    FUi.QueueAnswer(TMsgResult::Yes);
    Click("PostOk");
    EXPECT_THAT(Paths(Server().TakeRequests("daomodule/")), ElementsAre("savexmdata"));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|是否确认提交？", "提示：|验证码错误！"));
    EXPECT_EQ(Status(), "项目未提交！");
}

TEST_F(PreviewSubmitTest, AnsweringNoSendsNothing) {
    Show();
    // Two No answers, one for submitting and one for generating the PDF; neither sends a request.
    FUi.QueueAnswer(TMsgResult::No);
    Click("PostOk");
    FUi.QueueAnswer(TMsgResult::No);
    Click("btnBuildPDF");
    EXPECT_THAT(Server().TakeRequests("daomodule/"), IsEmpty());
}

TEST_F(PreviewSubmitTest, WithdrawingReopensTheProjectAndThePdfBecomesAPreviewAgain) {
    // The server and the page inputs are both set to submitted so that they agree before the
    // withdrawal.
    SetServerStatus("xmiscommit", "Y");
    FIn.Status.xmiscommit = "Y";
    Show();
    EXPECT_EQ(Status(), "项目已提交！");
    FUi.QueueAnswer(TMsgResult::Yes);
    Click("PostCancel");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|是否取消提交？", "提示|项目取消提交成功！"));
    // Withdrawing posts to the same commit endpoint that submitting uses.
    EXPECT_THAT(Server().TakeRequests(kCommitPath), ElementsAre(HasSubstr("POST /daomodule/xmcommit.action")));
    EXPECT_EQ(ServerStatus("xmiscommit"), "N");
    EXPECT_EQ(FPage->CommitState(), "N");
    EXPECT_EQ(Status(), "项目已取消提交！");
    EXPECT_TRUE(Child<QPushButton>(*FPage, "PostOk")->isVisibleTo(FPage.get()));
    EXPECT_FALSE(Child<QPushButton>(*FPage, "PostCancel")->isVisibleTo(FPage.get()));

    // The create answer is scripted as a refusal; only the fact that the request asked for type=0
    // is checked.
    PlanAnswer("daomodule/createpdffile.action", "state=-3");
    FUi.QueueAnswer(TMsgResult::Yes);
    Click("btnBuildPDF");
    EXPECT_THAT(Server().TakeRequests("createpdffile"),
                Contains(AllOf(HasSubstr("GET /daomodule/createpdffile.action?"), HasSubstr("&type=0"))));
}

TEST_F(PreviewSubmitTest, DataCheckReportsSuccessOrTheErrorsAndClearsTheHints) {
    AddEditorEvent("OnCheckBefore", "checking");
    Show();
    // First press: the sample's faults are still there, so the errors come as a tip.
    Click("BtnCheckData");
    EXPECT_EQ(FUi.Interactions().back().Kind, "tip");
    MakeCheckPass();
    FUi.Clear();
    // Hint() returns a reference, so assigning to it leaves text for the next check to report.
    FEditor->Hint() = "left over";
    Click("BtnCheckData");
    EXPECT_EQ(FUi.Interactions().back().Kind, "tip");
    EXPECT_THAT(Utf8(FUi.Interactions().back().Text), HasSubstr("left over"));
    EXPECT_EQ(FEditor->Hint(), "");
    FUi.Clear();
    // Third press, with nothing left over: the before event's message is followed by the success
    // message.
    Click("BtnCheckData");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|checking", "提示|数据校验成功！"));
    EXPECT_TRUE(Child<QPushButton>(*FPage, "BtnCheckData")->isEnabled());
}

} // namespace
} // namespace vorax::test
