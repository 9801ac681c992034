/*
 * Exercises TUrlDataJK, which fetches project data, attachment or PDF lists, and project status
 * over HTTP and stores them as files. The fixture runs a local HTTP server whose /answer route
 * serves whatever text the test last set and whose /fail route always answers 503. It also creates
 * the template folder "3" under a temporary work folder. Cases check the returned value or path,
 * the exact stored bytes (CRLF line ends, GBK text, an XML declaration), the boxes shown, and that
 * failures leave the template folder empty. A parameterized suite runs each fetcher over shared
 * answer-code cases.
 */
#include "server/url_data_jk.h"

#include "base/crypto.h"
#include "base/text.h"
#include "code_table_cases.h"
#include "server_test_env.h"
#include "support/local_http_server.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <mutex>

namespace vorax {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stored lists and status files start with this declaration followed by one blank line.
const std::string kDeclarationLines = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n\r\n";

class UrlDataJKTest : public test::TServerTest {
protected:
    void SetUp() override {
        TServerTest::SetUp();
        // The route runs on the server's thread, so reading FAnswer takes the same mutex that
        // Answer uses.
        FServer.Routes().Get("/answer", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(FMutex);
            res.set_content(FAnswer, "text/html");
        });
        FServer.Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        FServer.Start();
        std::filesystem::create_directory(TemplateFolder());
    }

    void Answer(std::string text) {
        std::lock_guard lock(FMutex);
        FAnswer = std::move(text);
    }

    std::filesystem::path TemplateFolder() const { return FWork.Path() / "3"; }
    std::string Url(const char* path = "/answer") const { return FServer.Url(path); }

    std::mutex FMutex;
    std::string FAnswer;
    test::TLocalHttpServer FServer;
    test::TTempFolder FWork;
};

TEST_F(UrlDataJKTest, ProjectDataIsStoredAsCrLfLinesMatchingTheServersDigest) {
    const auto server = test::SharedSamples() / "award3/server";
    // Two spellings of the data file exist beforehand; afterwards neither remains and only
    // Data.xml holds the fetched data.
    WriteFileAtomic(TemplateFolder() / "data.xml", "<Data/>");
    WriteFileAtomic(TemplateFolder() / "DATA.XML", "twin");
    Answer(ReadFileBytes(server / "getxm.action.xml"));
    EXPECT_EQ(TUrlDataJK().UpdateXmdata(Url(), "3", FWork.Path()), "1");
    // One spelling stays on disk.
    EXPECT_FALSE(std::filesystem::exists(TemplateFolder() / "DATA.XML"));
    EXPECT_FALSE(std::filesystem::exists(TemplateFolder() / "data.xml"));
    const std::string stored = ReadFileBytes(TemplateFolder() / "Data.xml");
    EXPECT_TRUE(StartsWith(stored, "\r\n<Data>\r\n"));
    EXPECT_TRUE(EndsWith(stored, "</Data>\r\n"));
    // A first newline at index 1 means the file opens with a bare CRLF line before <Data>.
    EXPECT_EQ(stored.find('\n', 0), 1u);
    // The server's digest matches the MD5 of the stored text converted to GBK, so the stored form
    // must stay byte-exact.
    EXPECT_EQ("xmxml_md5=" + Md5Hex(Gbk(stored)), Trim(ReadFileBytes(server / "getxmxmlmd5.action.txt")));
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(UrlDataJKTest, NoDataYetLeavesTheTemplatesDataFile) {
    WriteFileAtomic(TemplateFolder() / "Data.xml", "<Data/>");
    // "0" means the server has no data yet: "1" is returned and the existing Data.xml is left
    // untouched.
    Answer("0\r\n");
    EXPECT_EQ(TUrlDataJK().UpdateXmdata(Url(), "3", FWork.Path()), "1");
    EXPECT_EQ(ReadFileBytes(TemplateFolder() / "Data.xml"), "<Data/>");
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(UrlDataJKTest, ListsAndStatusAreStoredWithTheirDeclaration) {
    Answer("<pdflist>\n  <pdf>中</pdf>\n</pdflist>\n");
    const auto pdfs = TUrlDataJK().UpdateAttachDataXML(Url(), "3", FWork.Path(), TAttachListKind::Pdfs);
    EXPECT_EQ(pdfs, TemplateFolder() / "BigTextData.xml");
    // LF line ends become CRLF and text is stored in GBK; a final CRLF is added when the answer
    // lacks one, as with "<list/>".
    EXPECT_EQ(ReadFileBytes(pdfs), kDeclarationLines + "<pdflist>\r\n  <pdf>" + Gbk("中") + "</pdf>\r\n</pdflist>\r\n");
    Answer("<list/>");
    const auto attachments = TUrlDataJK().UpdateAttachDataXML(Url(), "3", FWork.Path(), TAttachListKind::Attachments);
    EXPECT_EQ(attachments, TemplateFolder() / "AttachmentData.xml");
    EXPECT_EQ(ReadFileBytes(attachments), kDeclarationLines + "<list/>\r\n");
    Answer("<xmstate><xmiscommit>Y</xmiscommit></xmstate>");
    const auto state = TUrlDataJK().GetXmStatuesXML(Url(), FWork.Path());
    // The status file goes directly into the work folder, not into the template folder.
    EXPECT_EQ(state, FWork.Path() / "xmStaues.xml");
    EXPECT_EQ(ReadFileBytes(state), kDeclarationLines + "<xmstate><xmiscommit>Y</xmiscommit></xmstate>\r\n");
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(UrlDataJKTest, FailedRequestsShowTheRequestBoxThenTheCheck) {
    const std::string refused =
        "提示|获得项目信息出错\n服务器没有接受这个请求（HTTP 状态 503），请稍后重试；如果一直出现，请联系平台管理员。";
    // The data fetch fails with "-1" and shows only the request box; the list and status fetches
    // return "" and add a second error box.
    EXPECT_EQ(TUrlDataJK().UpdateXmdata(Url("/fail"), "3", FWork.Path()), "-1");
    EXPECT_THAT(FUi.Messages(), ElementsAre(refused));
    FUi.Clear();
    EXPECT_EQ(TUrlDataJK().UpdateAttachDataXML(Url("/fail"), "3", FWork.Path(), TAttachListKind::Attachments), "");
    EXPECT_THAT(FUi.Messages(), ElementsAre(refused, "错误|UpdateAttachDataXML: 参数为空"));
    FUi.Clear();
    EXPECT_EQ(TUrlDataJK().GetXmStatuesXML(Url("/fail"), FWork.Path()), "");
    EXPECT_THAT(FUi.Messages(), ElementsAre(refused, "错误|GetXmStatuesXML参数为空"));
    ExpectOwnedTopMost();
}

TEST_F(UrlDataJKTest, AMissingTargetFolderIsReportedNotThrown) {
    Answer("<xmstate/>");
    // A target folder that does not exist yields an empty result and one write-failure box rather
    // than an exception.
    EXPECT_EQ(TUrlDataJK().GetXmStatuesXML(Url(), FWork.Path() / "missing"), "");
    ASSERT_EQ(FUi.Messages().size(), 1u);
    EXPECT_TRUE(StartsWith(FUi.Messages()[0], "错误|写入文件失败："));
}

// Entity definitions are stored as text; the XML reader does not expand them.
TEST_F(UrlDataJKTest, EntityBombIsStoredAndNotExpanded) {
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    // Entity b holds ten references to a, c holds ten to b, and so on up to j: a is 10 characters,
    // b would be 100, and j would be 10^10.
    for (int i = 1; i < 10; ++i)
        bomb += "<!ENTITY " + std::string(1, char('a' + i)) + " \"" +
                ReplaceAll(std::string(10, '&'), "&", "&" + std::string(1, char('a' + i - 1)) + ";") + "\">\n";
    bomb += "]>\n<xmstate><xmiscommit>&j;</xmiscommit></xmstate>\n";
    Answer(bomb);
    const auto state = TUrlDataJK().GetXmStatuesXML(Url(), FWork.Path());
    ASSERT_FALSE(state.empty());
    pugi::xml_document document;
    document.load_file(state.c_str());
    const std::string value = document.child("xmstate").child_value("xmiscommit");
    // A value under 16 bytes shows the stored reference was read back without expansion.
    EXPECT_LT(value.size(), 16u);
}

class FetchCodeTableTest : public UrlDataJKTest, public ::testing::WithParamInterface<test::TFetchCodeCase> {};

TEST_P(FetchCodeTableTest, ShowsTheRowsMessageAndFails) {
    const auto& c = GetParam();
    // Each case's code is served as the whole answer, followed by CRLF.
    Answer(c.Code + "\r\n");
    const TUrlDataJK fetch;
    switch (c.Fetcher) {
    case test::TFetcher::Data:
        EXPECT_EQ(fetch.UpdateXmdata(Url(), "3", FWork.Path()), "-1");
        break;
    case test::TFetcher::AttachList:
        EXPECT_EQ(fetch.UpdateAttachDataXML(Url(), "3", FWork.Path(), TAttachListKind::Attachments), "");
        break;
    case test::TFetcher::PdfList:
        EXPECT_EQ(fetch.UpdateAttachDataXML(Url(), "3", FWork.Path(), TAttachListKind::Pdfs), "");
        break;
    case test::TFetcher::State:
        EXPECT_EQ(fetch.GetXmStatuesXML(Url(), FWork.Path()), "");
        break;
    }
    if (c.Box.empty()) {
        EXPECT_THAT(FUi.Messages(), IsEmpty());
    } else {
        EXPECT_THAT(FUi.Messages(), ElementsAre(c.Box));
    }
    // No case may leave a file in the template folder.
    EXPECT_TRUE(std::filesystem::is_empty(TemplateFolder()));
}

INSTANTIATE_TEST_SUITE_P(AllRows, FetchCodeTableTest, ::testing::ValuesIn(test::FetchCodeCases()), test::FetchCaseName);

} // namespace
} // namespace vorax
