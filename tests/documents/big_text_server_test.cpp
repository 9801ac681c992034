// The big-text page against the stand-in platform server: upload, preview look-up and download.
#include "documents/big_text_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "big_text_fixture.h"
#include "model/template_data.h"
#include "server/up_and_load.h"
#include "transfer_test.h"

namespace vorax::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// These are the request paths the test server records. TakeRequests filters the recorded requests
// by path, and PlanAnswer scripts replies on a path.
const char* const kUploadPath = "daomodule/uploadxmpdffile.php";
const char* const kPreviewPath = "daomodule/xmpreview.action";
const char* const kDownPath = "daomodule/downfile.action";

// The base fixture supplies the test server, FFiles, FUi and PlanAnswer. SetUp reads the first
// seeded project's xmguid, so every request and state query below names that one project.
class BigTextServerTest : public TTransferTest {
protected:
    void SetUp() override {
        TTransferTest::SetUp();
        // Returning early on a skip keeps SetUp from reading seeded projects when the test will
        // not run.
        if (IsSkipped())
            return;
        const auto& project = Server().Seeded()["projects"][0];
        FXmguid = project["xmguid"];
    }

    // Starts from the fixture's local-mode inputs and switches them to server mode, using this
    // project's xmguid and the server's rwguid and check code.
    TBigTextInputs Inputs(const char* formName) const {
        TBigTextInputs in = FWork.Inputs(formName);
        in.LocalMode = false;
        in.BaseURL = Server().BaseUrl();
        in.XMGUID = FXmguid;
        in.RWGUID = Server().Rwguid();
        in.XMCheckCode = Server().CheckCode();
        return in;
    }
    // Asks the server's control endpoint for its state of this project and returns only the stored
    // PDF list, which shows what the uploads left behind.
    nlohmann::json StoredPdfs() const {
        return nlohmann::json::parse(Server().Control("state", {{"xmguid", FXmguid}}))["pdfs"];
    }
    // Each call builds fresh actions over the same FCopies. Copies made by one call are therefore
    // still there for the next call within a test.
    TBigTextActions Actions(const TBigTextInputs& in) { return TBigTextActions(in, FCopies); }

    TBigTextWork FWork;
    TBrowseCopies FCopies;
    std::string FXmguid;
};

// SHXY maps to big-text record "4", which the import creates. The upload's query must carry
// rwsort=4, that record's GUID as scguid, the picked file's MD5 and its exact size of 4096.
TEST_F(BigTextServerTest, ImportSendsTheFileWithItsMd5AndTheServerListsIt) {
    const TBigTextInputs in = Inputs("SHXY");
    const fs::path picked = WriteFile(FFiles.Path(), "s.pdf", PdfBytes(4096));
    ASSERT_TRUE(Actions(in).ImportPdf(picked));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|导入填写内容成功！"));
    const TBigText* record = FWork.Record("4");
    ASSERT_NE(record, nullptr);
    const std::string md5 = FileMD5(picked);
    const auto requests = Server().TakeRequests(kUploadPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0], HasSubstr("?xmguid=" + FXmguid + "&rwguid=" + in.RWGUID + "&xmpass="));
    EXPECT_THAT(requests[0],
                HasSubstr("&rwsort=4&scguid=" + record->bigTextGuid + "&md5=" + md5 +
                          "&filetype=PDF&filesize=4096&filename=%E7%A4%BE%E4%BC%9A%E6%95%88%E7%9B%8A.pdf"));
    const auto stored = StoredPdfs();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["md5"], md5);
    EXPECT_EQ(stored[0]["scguid"], record->bigTextGuid);

    // A second import of the same form goes up under the same key and replaces the first.
    ASSERT_TRUE(Actions(in).ImportPdf(WriteFile(FFiles.Path(), "t.pdf", PdfBytes(5000))));
    // TakeRequests drains what it returns, so only the second upload is left. It reuses the first
    // record's scguid, which is why the server still stores one PDF.
    EXPECT_THAT(Server().TakeRequests(kUploadPath), ElementsAre(HasSubstr("&scguid=" + record->bigTextGuid + "&")));
    ASSERT_EQ(StoredPdfs().size(), 1u);
    EXPECT_EQ(StoredPdfs()[0]["filesize"], 5000);
}

// With sbnotuploadsize set to Y, a file past the size limit is still imported and stored on the
// server.
TEST_F(BigTextServerTest, WithSbnotuploadsizeYAFileOverTheLimitStillGoesUp) {
    TBigTextInputs in = Inputs("SHXY");
    in.sbnotuploadsize = "Y";
    ASSERT_TRUE(Actions(in).ImportPdf(WriteFile(FFiles.Path(), "big.pdf", PdfBytes(2097153 + 4096))));
    EXPECT_EQ(StoredPdfs().size(), 1u);
}

struct TRefusal {
    const char* Code;
    const char* Message;
};

class BigTextRefusalTest : public BigTextServerTest, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(BigTextRefusalTest, ANewRecordIsDroppedAnExistingOneKeepsItsNewValuesTheCopyStays) {
    // The refusal code is planned for two upload answers, one for each import below.
    PlanAnswer(kUploadPath, GetParam().Code, 2);
    const fs::path picked = WriteFile(FFiles.Path(), "r.pdf", PdfBytes(1500));
    EXPECT_FALSE(Actions(Inputs("SHXY")).ImportPdf(picked));
    // SHXY had no record before, so a refused import leaves none behind.
    EXPECT_EQ(FWork.Record("4"), nullptr);

    // XMJJ already has a record and a local copy. The copy's bytes are saved here to show that a
    // refusal leaves the copy untouched, while the record still takes the new MD5 and size.
    const std::string copy = ReadFileBytes(FWork.TemplateFolder() / "二、项目简介.Pdf");
    EXPECT_FALSE(Actions(Inputs("XMJJ")).ImportPdf(picked));
    EXPECT_EQ(FWork.Record("1")->MD5, FileMD5(picked));
    EXPECT_EQ(FWork.Record("1")->FileSize, 1500);
    EXPECT_EQ(ReadFileBytes(FWork.TemplateFolder() / "二、项目简介.Pdf"), copy);
    const std::string shown = std::string("提示：|") + GetParam().Message;
    EXPECT_THAT(FUi.Messages(), ElementsAre(shown, shown));
}

INSTANTIATE_TEST_SUITE_P(TableP, BigTextRefusalTest,
                         ::testing::Values(TRefusal{"-5", "项目已经提交，不能上传相关文档！"},
                                           TRefusal{"-7", "文件MD5不正确，请重新导入填写内容！"},
                                           TRefusal{"-9", "上传文件不属于PDF文件！"},
                                           TRefusal{"-10", "上传PDF页数超出规定页数！"},
                                           TRefusal{"-12", "导入失败，超过规定页数！"}));

TEST_F(BigTextServerTest, BrowseUsesTheLocalCopyWhileItMatchesAndDownloadsAfterAnImportElsewhere) {
    const TBigTextInputs in = Inputs("SHXY");
    ASSERT_TRUE(Actions(in).ImportPdf(WriteFile(FFiles.Path(), "mine.pdf", PdfBytes(2222))));
    // An empty path drains every recorded request, and the UI log is cleared too, so the checks
    // below see only what browsing does.
    Server().TakeRequests("");
    FUi.Clear();

    // The record's MD5 still matches the copy just imported. The document is therefore served from
    // the copies folder with no download, though the wait text is still shown.
    const std::optional<fs::path> first = Actions(in).DocumentToShow();
    ASSERT_TRUE(first);
    EXPECT_EQ(ReadFileBytes(*first), PdfBytes(2222));
    EXPECT_EQ(first->parent_path(), FCopies.Folder());
    EXPECT_THAT(Server().TakeRequests(kDownPath), IsEmpty());
    EXPECT_EQ(FUi.WaitTexts().front(), "正在下载PDF文件，请等待.......");

    // Another computer imported a new version: the record's MD5 no longer matches the local copy.
    FWork.Data().BigTexts.Find("4")->MD5 = std::string(32, 'A');
    // An MD5 of 32 'A' characters no longer matches the local copy. This forces a download, which
    // lands in the template folder under the form's PDF name and yields a new path.
    const std::optional<fs::path> second = Actions(in).DocumentToShow();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_THAT(Server().TakeRequests(kDownPath), Contains(HasSubstr("GET /daomodule/downfile.action?scguid=")));
    EXPECT_EQ(ReadFileBytes(FWork.TemplateFolder() / "3.社会效益.Pdf"), ReadFileBytes(*second));
}

TEST_F(BigTextServerTest, ADownloadThatIsNotAPdfIsNeitherShownNorKept) {
    const TBigTextInputs in = Inputs("SHXY");
    ASSERT_TRUE(Actions(in).ImportPdf(WriteFile(FFiles.Path(), "mine.pdf", PdfBytes(2222))));
    FWork.Data().BigTexts.Find("4")->MD5 = std::string(32, 'A');
    // The download reply is HTML for two requests. Because it is not a PDF, nothing is shown, the
    // earlier template copy keeps its bytes and the copies folder stays empty.
    PlanAnswer(kDownPath, "<html>maintenance</html>", 2);
    FUi.Clear();
    EXPECT_EQ(Actions(in).DocumentToShow(), std::nullopt);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|服务器返回的文件不是PDF文件，请稍后重新浏览或重新导入填写内容！"));
    EXPECT_EQ(ReadFileBytes(FWork.TemplateFolder() / "3.社会效益.Pdf"), PdfBytes(2222));
    EXPECT_TRUE(fs::is_empty(FCopies.Folder()));
}

TEST_F(BigTextServerTest, PreviewRefusalsAreShownWithTheirTexts) {
    const TBigTextInputs in = Inputs("XMJJ");
    const std::pair<const char*, const char*> cases[] = {
        {"-3", "提示：|验证码错误！"}, {"-4", "提示：|PDF上传对象不存在！"}, {"-5", "提示：|下载文件不存在！"}};
    // Each planned code answers one preview request and must produce its own message.
    for (const auto& [code, message] : cases) {
        PlanAnswer(kPreviewPath, code);
        FUi.Clear();
        EXPECT_EQ(Actions(in).DocumentToShow(), std::nullopt);
        EXPECT_THAT(FUi.Messages(), ElementsAre(message));
    }
    // The sample's documents were never uploaded to this server.
    FUi.Clear();
    // With nothing planned, the server reports the object as not existing, because the seeded
    // project holds none of the sample's uploads.
    EXPECT_EQ(Actions(in).DocumentToShow(), std::nullopt);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|PDF上传对象不存在！"));
}

} // namespace
} // namespace vorax::test
