// The request layer against the real stand-in platform server, every code-table row included.
#ifdef VORAX_PLATFORM_SERVER

#include "base/crypto.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "code_table_cases.h"
#include "server/key_values.h"
#include "server/key_values_fh.h"
#include "server/net_url_jk.h"
#include "server/url_data_jk.h"
#include "server_test_env.h"
#include "support/platform_server_process.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace vorax {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Seeds a data folder from the sample template (the first project holding the sample data) and serves it.
class TStandIn {
public:
    // Seeds two projects from the sample template, with the sample data for the first. Serving
    // starts only if seeding exits with 0; otherwise the port stays unset and the fixture's
    // Running assertion fails.
    TStandIn() {
        const auto sample = test::SharedSamples() / "award3";
        const auto seedOut = FFolder / "seed.txt";
        const int seeded =
            FServer.Run({"seed", "--data", (FFolder / "data").string(), "--template", (sample / "template").string(),
                         "--projects", "2", "--project-data", (sample / "project/3/Data.xml").string()},
                        seedOut);
        if (seeded != 0)
            return;
        // The seed command writes its JSON report to this file; the project keys, check codes and
        // task fields below come from it.
        Seeded = nlohmann::json::parse(ReadFileBytes(seedOut));
        FServer.Serve(FFolder / "data", FFolder / "serve.txt");
    }

    // True only once Serve has started the process on a port.
    bool Running() const { return FServer.Port() > 0; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(FServer.Port()) + "/"; }
    std::string Xmguid(int i = 0) const { return Seeded["projects"][i]["xmguid"]; }
    std::string CheckCode(int i = 0) const { return Seeded["projects"][i]["checkCode"]; }
    std::string Rwguid() const { return Seeded["task"]["rwguid"]; }

    // Plans the next answer of one endpoint through the server's control path.
    bool Plan(const char* what, TEndpoint endpoint, const std::string& text = {}) const {
        // Sends a GET to the control path with the endpoint's path and the form-encoded text, so
        // "-3" or an empty text pass intact. It returns true only when the request goes through
        // and the body is exactly "ok".
        THttpClient client;
        std::string body;
        return client.Get(BaseUrl() + "__control/" + what + "?path=" + std::string(EndpointPath(endpoint)) +
                              "&text=" + FormEncodeValue(text),
                          body) &&
               body == "ok";
    }

    // The identifier set of most project requests, in the order the endpoint index gives.
    std::string ProjectUrl(TEndpoint endpoint, int i = 0) const {
        // Uses the order xmguid, xmpass, rwguid. The digest request below uses a different order,
        // so it builds its URL by hand.
        return ComposeUrl(BaseUrl(), endpoint, {{"xmguid", Xmguid(i)}, {"xmpass", CheckCode(i)}, {"rwguid", Rwguid()}});
    }

    nlohmann::json Seeded;

private:
    test::TTempFolder FFolder;
    // Declared after FFolder, so it is destroyed first and the process stops before the folder
    // goes away.
    test::TPlatformServerProcess FServer{VORAX_PLATFORM_SERVER};
};

class PlatformServerTest : public test::TServerTest {
protected:
    void SetUp() override {
        TServerTest::SetUp();
        // Failures below show the request layer's own log.
        SetLogEnabled(true);
        // A new server per test, so answers planned in one test cannot reach another.
        FServer = std::make_unique<TStandIn>();
        ASSERT_TRUE(FServer->Running());
        // Folder "3" matches the project id the fetch calls are given; the fetch-code test checks
        // that a failed fetch leaves it empty.
        std::filesystem::create_directory(FWork.Path() / "3");
    }

    std::unique_ptr<TStandIn> FServer;
    test::TTempFolder FWork;
};

TEST_F(PlatformServerTest, FetchesTheProjectsFilesAndDigest) {
    const TUrlDataJK fetch;
    EXPECT_EQ(fetch.UpdateXmdata(FServer->ProjectUrl(TEndpoint::ProjectData), "3", FWork.Path()), "1");
    TKeyValues digest;
    digest.Load(TNetUrlJK().GetUrlText(
        ComposeUrl(FServer->BaseUrl(), TEndpoint::DataMd5,
                   {{"xmguid", FServer->Xmguid()}, {"rwguid", FServer->Rwguid()}, {"xmpass", FServer->CheckCode()}}),
        false));
    // The server's digest must equal the MD5 of the fetched file after conversion with Gbk.
    EXPECT_EQ(digest.Value("XMXML_MD5"), Md5Hex(Gbk(ReadFileBytes(FWork.Path() / "3/Data.xml"))));
    const auto state = fetch.GetXmStatuesXML(FServer->ProjectUrl(TEndpoint::ProjectState), FWork.Path());
    EXPECT_THAT(ReadFileBytes(state), HasSubstr("<xmiscommit>N</xmiscommit>"));
    EXPECT_FALSE(fetch
                     .UpdateAttachDataXML(FServer->ProjectUrl(TEndpoint::AttachList), "3", FWork.Path(),
                                          TAttachListKind::Attachments)
                     .empty());
    TKeyValuesFH version;
    version.Load(TNetUrlJK().GetUrlText(
        ComposeUrl(FServer->BaseUrl(), TEndpoint::TemplateVersion, {{"rwguid", FServer->Rwguid()}}), false));
    EXPECT_EQ(version.Value("Version"), FServer->Seeded["task"]["templateVersion"]);
    EXPECT_THAT(FUi.Messages(), IsEmpty());
}

TEST_F(PlatformServerTest, ProjectWithoutDataLeavesTheTemplatesFile) {
    WriteFileAtomic(FWork.Path() / "3/Data.xml", "<Data/>");
    // The second project was seeded without data, so the fetch reports success but leaves the
    // existing file as it was.
    EXPECT_EQ(TUrlDataJK().UpdateXmdata(FServer->ProjectUrl(TEndpoint::ProjectData, 1), "3", FWork.Path()), "1");
    EXPECT_EQ(ReadFileBytes(FWork.Path() / "3/Data.xml"), "<Data/>");
}

TEST_F(PlatformServerTest, SavesDataAndShowsRealRefusals) {
    // A real project's data file, far over the 8 KB that HTTP libraries like to cap form bodies at.
    const std::string xml = XmlBody(ReadFileBytes(test::SharedSamples() / "award3/project/3/Data.xml"));
    ASSERT_GT(xml.size(), 8192u);
    const TNetUrlJK net;
    const std::string url = ComposeUrl(FServer->BaseUrl(), TEndpoint::SaveData);
    TFormFields fields = {
        {"xmguid", FServer->Xmguid(1)}, {"xmpass", FServer->CheckCode(1)}, {"rwguid", FServer->Rwguid()}, {"xml", xml}};
    EXPECT_EQ(net.PostUrlForm(url, fields, TPostKind::SaveData), "1") << LogText();
    EXPECT_THAT(FUi.Messages(), IsEmpty());
    // Index 1 is xmpass; a wrong check code gets code "-3", which shows SaveData's row for it.
    fields[1].second = "WRONG";
    EXPECT_EQ(net.PostUrlForm(url, fields, TPostKind::SaveData), "-3");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|验证码错误！"));
    ExpectOwnedTopMost();
}

TEST_F(PlatformServerTest, BrokenConnectionsEndInTheFailurePaths) {
    // "break" makes the endpoint's next answer drop the connection, so the fetch returns "-1" and
    // the post returns "".
    ASSERT_TRUE(FServer->Plan("break", TEndpoint::ProjectData));
    EXPECT_EQ(TUrlDataJK().UpdateXmdata(FServer->ProjectUrl(TEndpoint::ProjectData), "3", FWork.Path()), "-1");
    ASSERT_TRUE(FServer->Plan("break", TEndpoint::Commit));
    EXPECT_EQ(TNetUrlJK().PostUrlForm(ComposeUrl(FServer->BaseUrl(), TEndpoint::Commit), {{"xmguid", "G"}},
                                      TPostKind::Commit),
              "");
    const std::string broken = "\n与服务器的连接中途断开，请检查网络连接后重试。";
    // Both failures give the connection-lost text, each under its own caption, in the order the
    // calls were made.
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|获得项目信息出错" + broken, "提示|保存数据失败，请重新保存" + broken));
}

class PlatformPostCodeTest : public PlatformServerTest, public ::testing::WithParamInterface<test::TPostCodeCase> {};

TEST_P(PlatformPostCodeTest, ShowsTheRowsMessage) {
    const auto& c = GetParam();
    // The server answers the planned code as is, and PostUrlForm hands it back unchanged whether
    // or not a box is shown.
    ASSERT_TRUE(FServer->Plan("answer", c.Endpoint, c.Code));
    EXPECT_EQ(TNetUrlJK().PostUrlForm(ComposeUrl(FServer->BaseUrl(), c.Endpoint),
                                      {{"xmguid", FServer->Xmguid()},
                                       {"xmpass", FServer->CheckCode()},
                                       {"rwguid", FServer->Rwguid()},
                                       {"xml", "<Data/>"}},
                                      c.Kind),
              c.Code);
    if (c.Box.empty()) {
        EXPECT_THAT(FUi.Messages(), IsEmpty());
    } else {
        EXPECT_THAT(FUi.Messages(), ElementsAre(c.Box));
    }
}

// One instance per row of PostCodeCases, named like "SaveDataMinus3" by PostCaseName.
INSTANTIATE_TEST_SUITE_P(AllRows, PlatformPostCodeTest, ::testing::ValuesIn(test::PostCodeCases()), test::PostCaseName);

class PlatformFetchCodeTest : public PlatformServerTest, public ::testing::WithParamInterface<test::TFetchCodeCase> {};

// Every fetch row fails: the data fetch returns "-1", and the other fetches return an empty
// result.
TEST_P(PlatformFetchCodeTest, ShowsTheRowsMessageAndFails) {
    const auto& c = GetParam();
    const TUrlDataJK fetch;
    switch (c.Fetcher) {
    case test::TFetcher::Data:
        ASSERT_TRUE(FServer->Plan("answer", TEndpoint::ProjectData, c.Code));
        EXPECT_EQ(fetch.UpdateXmdata(FServer->ProjectUrl(TEndpoint::ProjectData), "3", FWork.Path()), "-1");
        break;
    case test::TFetcher::AttachList:
        ASSERT_TRUE(FServer->Plan("answer", TEndpoint::AttachList, c.Code));
        EXPECT_EQ(fetch.UpdateAttachDataXML(FServer->ProjectUrl(TEndpoint::AttachList), "3", FWork.Path(),
                                            TAttachListKind::Attachments),
                  "");
        break;
    case test::TFetcher::PdfList:
        ASSERT_TRUE(FServer->Plan("answer", TEndpoint::PdfList, c.Code));
        EXPECT_EQ(fetch.UpdateAttachDataXML(FServer->ProjectUrl(TEndpoint::PdfList), "3", FWork.Path(),
                                            TAttachListKind::Pdfs),
                  "");
        break;
    case test::TFetcher::State:
        ASSERT_TRUE(FServer->Plan("answer", TEndpoint::ProjectState, c.Code));
        EXPECT_EQ(fetch.GetXmStatuesXML(FServer->ProjectUrl(TEndpoint::ProjectState), FWork.Path()), "");
        break;
    }
    if (c.Box.empty()) {
        EXPECT_THAT(FUi.Messages(), IsEmpty());
    } else {
        EXPECT_THAT(FUi.Messages(), ElementsAre(c.Box));
    }
    // A failed fetch must not leave a file behind in the project folder.
    EXPECT_TRUE(std::filesystem::is_empty(FWork.Path() / "3"));
}

// One instance per row of FetchCodeCases, named by FetchCaseName.
INSTANTIATE_TEST_SUITE_P(AllRows, PlatformFetchCodeTest, ::testing::ValuesIn(test::FetchCodeCases()),
                         test::FetchCaseName);

} // namespace
} // namespace vorax

#endif
