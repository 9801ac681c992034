/*
 * Exercises TUpAndLoad::UploadFile against the scripted test server's attachment and PDF upload
 * pages. Address composes the query a caller would send for the first seeded project, with the
 * content's real MD5 unless one is given, and File rewrites a.pdf with that content. Cases either
 * let the server judge the upload or plan a fixed answer code, then check the returned code and
 * the box the user saw. A parameterized table maps each code to its message for each upload kind,
 * and the remaining cases cover the quiet flag, broken connections and logging.
 */
#include "transfer_test.h"

#include "base/crypto.h"
#include "server/up_and_load.h"

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kAttachPath = "daomodule/uploadxmattachfile.php";
const char* const kPdfPath = "daomodule/uploadxmpdffile.php";

class TUploadFileTest : public TTransferTest {
protected:
    // The address a caller composes for one file, with the stand-in's first project.
    std::string Address(const char* path, const std::string& content, const std::string& md5 = "") const {
        const auto& project = Server().Seeded()["projects"][0];
        // filesize is the content length in bytes, md5 defaults to Md5Hex of the content, and
        // scguid carries a percent-encoded value.
        return Server().Url(path) + "?xmguid=" + project["xmguid"].get<std::string>() +
               "&xmpass=" + Server().CheckCode() + "&rwguid=" + Server().Rwguid() +
               "&filesize=" + std::to_string(content.size()) +
               "&scguid=%7BA%7D&md5=" + (md5.empty() ? Md5Hex(content) : md5) + "&filename=a.pdf&fid=1&rwsort=1";
    }

    std::filesystem::path File(const std::string& content) const {
        // Every call rewrites the same a.pdf, so the file matches the address built from the same
        // content.
        WriteFileAtomic(FFiles / "a.pdf", content);
        return FFiles / "a.pdf";
    }

    TUpAndLoad FLoader;
};

TEST_F(TUploadFileTest, AnAcceptedFileIsStoredByTheServer) {
    const std::string content = "%PDF-1.4\n1 0 obj << /Type /Page >> endobj\n";
    EXPECT_EQ(FLoader.UploadFile(Address(kPdfPath, content), File(content), TUploadKind::Pdf), "1");
    EXPECT_THAT(FUi.Messages(), IsEmpty());
    EXPECT_THAT(FUi.WaitTexts(), ElementsAre("正在上传数据，请等待...."));
    // Control("state") asks the server what it stored under this ask number; exactly one PDF with
    // the uploaded digest shows it was kept.
    const auto state = nlohmann::json::parse(Server().Control("state", {{"askno", Server().AskNo()}}));
    ASSERT_EQ(state["pdfs"].size(), 1u);
    EXPECT_EQ(state["pdfs"][0]["md5"], Md5Hex(content));
}

TEST_F(TUploadFileTest, TheServersOwnRefusalsReachTheUser) {
    const std::string content = "not a pdf";
    // Content that is not a PDF is refused by the server with -9, and the "00" digest with -7;
    // each refusal shows one box.
    EXPECT_EQ(FLoader.UploadFile(Address(kPdfPath, content), File(content), TUploadKind::Pdf), "-9");
    EXPECT_EQ(FLoader.UploadFile(Address(kAttachPath, content, "00"), File(content), TUploadKind::Attachment), "-7");
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示：|上传文件不属于PDF文件！", "提示：|文件MD5不正确，请重新导入填写内容！"));
}

// One table row: the upload kind, the code the server answers, and the box text expected.
struct TCodeCase {
    TUploadKind Kind;
    std::string Code;
    std::string Message; // empty: no box
};

// Names each parameter in gtest output by kind and code.
void PrintTo(const TCodeCase& c, std::ostream* os) {
    *os << (c.Kind == TUploadKind::Pdf ? "pdf " : "attachment ") << c.Code;
}

class TUploadCodeTest : public TUploadFileTest, public ::testing::WithParamInterface<TCodeCase> {};

TEST_P(TUploadCodeTest, EachCodeShowsItsTablesMessage) {
    const TCodeCase& c = GetParam();
    const char* path = c.Kind == TUploadKind::Pdf ? kPdfPath : kAttachPath;
    // The planned answer replaces the server's own verdict, and UploadFile returns that code
    // unchanged.
    PlanAnswer(path, c.Code);
    EXPECT_EQ(FLoader.UploadFile(Address(path, "x"), File("x"), c.Kind), c.Code);
    if (c.Message.empty())
        EXPECT_THAT(FUi.Messages(), IsEmpty());
    else
        EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|" + c.Message));
    ExpectOwnedTopMost();
}

// "1" and "0" show no box. An unknown code such as "oops" gets the same message as attachment -10.
// The same code can carry different messages per kind, as -9 does.
INSTANTIATE_TEST_SUITE_P(
    Tables, TUploadCodeTest,
    ::testing::Values(TCodeCase{TUploadKind::Attachment, "1", ""}, TCodeCase{TUploadKind::Attachment, "0", ""},
                      TCodeCase{TUploadKind::Attachment, "-1", "传入参数为空！"},
                      TCodeCase{TUploadKind::Attachment, "-2", "项目不存在，请联系相关管理部门！"},
                      TCodeCase{TUploadKind::Attachment, "-3", "任务对象为空！"},
                      TCodeCase{TUploadKind::Attachment, "-4", "任务项目对象为空！"},
                      TCodeCase{TUploadKind::Attachment, "-5", "项目已经提交，不能上传相关文档！"},
                      TCodeCase{TUploadKind::Attachment, "-6", "项目验证码错误，请联系相关管理部门！"},
                      TCodeCase{TUploadKind::Attachment, "-8", "任务文档为空！"},
                      TCodeCase{TUploadKind::Attachment, "-9", "任务已经结束！"},
                      TCodeCase{TUploadKind::Attachment, "-10", "上传附件过程出错，请重新上传！"},
                      TCodeCase{TUploadKind::Attachment, "oops", "上传附件过程出错，请重新上传！"},
                      TCodeCase{TUploadKind::Pdf, "-3", "任务对象为空！"},
                      TCodeCase{TUploadKind::Pdf, "-7", "文件MD5不正确，请重新导入填写内容！"},
                      TCodeCase{TUploadKind::Pdf, "-9", "上传文件不属于PDF文件！"},
                      TCodeCase{TUploadKind::Pdf, "-10", "上传PDF页数超出规定页数！"},
                      TCodeCase{TUploadKind::Pdf, "-11", "任务已经结束！"},
                      TCodeCase{TUploadKind::Pdf, "-12", "导入失败，超过规定页数！"}));

TEST_F(TUploadFileTest, TheQuietFlagHidesOnlyTheSubmittedMessage) {
    // With QuietFlag "Y" the -5 box is suppressed while the -6 box still shows; both codes are
    // still returned.
    FLoader.QuietFlag = "Y";
    PlanAnswer(kAttachPath, "-5");
    PlanAnswer(kAttachPath, "-6");
    EXPECT_EQ(FLoader.UploadFile(Address(kAttachPath, "x"), File("x"), TUploadKind::Attachment), "-5");
    EXPECT_EQ(FLoader.UploadFile(Address(kAttachPath, "x"), File("x"), TUploadKind::Attachment), "-6");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|项目验证码错误，请联系相关管理部门！"));
}

TEST_F(TUploadFileTest, ALostConnectionOrAMissingFileIsAnInterruption) {
    // A broken connection and a missing local file both return "0" and show the same interruption
    // box, whose title lacks the colon used by the code boxes.
    PlanBreak(kAttachPath);
    EXPECT_EQ(FLoader.UploadFile(Address(kAttachPath, "x"), File("x"), TUploadKind::Attachment), "0");
    EXPECT_EQ(FLoader.UploadFile(Address(kAttachPath, "x"), FFiles / "missing", TUploadKind::Attachment), "0");
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|上传中断，请确定网络连接是否正常！", "提示|上传中断，请确定网络连接是否正常！"));
}

TEST_F(TUploadFileTest, TheAddressAndResultAreLoggedWithoutTheCheckCode) {
    SetLogEnabled(true);
    PlanAnswer(kAttachPath, "1");
    FLoader.UploadFile(Address(kAttachPath, "x"), File("x"), TUploadKind::Attachment);
    const std::string log = LogText();
    EXPECT_NE(log.find("UPURL:= " + Server().Url(kAttachPath)), std::string::npos);
    EXPECT_NE(log.find("Result:= 1"), std::string::npos);
    // The check code from the query must appear nowhere in the log.
    EXPECT_EQ(log.find(Server().CheckCode()), std::string::npos);
}

} // namespace
} // namespace vorax::test
