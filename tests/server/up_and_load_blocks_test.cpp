#include "transfer_test.h"

#include "model/build_data_file.h"
#include "model/template_info.h"
#include "server/up_and_load.h"
#include "support/local_http_server.h"
#include "support/tiny_proxy.h"

#include <map>

namespace vorax::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same path is used to plan the server's answers and to pick this endpoint's lines out of the
// log.
const char* const kBlockPath = "xmdatareg/tamor/web/tempupload.php";

// The query of a logged request line "addr POST /path?query status" as a map.
std::map<std::string, std::string> QueryOf(const std::string& line) {
    std::map<std::string, std::string> out;
    // The query runs from just after the '?' to the last space, which comes before the status. For
    // example, "a POST /p?x=1&y 200" gives x="1" and y="".
    const std::size_t start = line.find('?') + 1;
    const std::string query = line.substr(start, line.rfind(' ') - start);
    // Uses <= so that the text after a trailing '&', or an empty query, still yields one item with
    // an empty key.
    for (std::size_t pos = 0; pos <= query.size();) {
        std::size_t end = query.find('&', pos);
        if (end == std::string::npos)
            end = query.size();
        const std::string item = query.substr(pos, end - pos);
        const std::size_t eq = item.find('=');
        // An item without '=' maps to an empty value.
        out[item.substr(0, eq)] = eq == std::string::npos ? "" : item.substr(eq + 1);
        pos = end + 1;
    }
    return out;
}

class TBlockUploadTest : public TTransferTest {
protected:
    std::string Upload(const std::filesystem::path& file, TTemplateInfo& info, int project = 0) {
        TUpAndLoad loader;
        loader.BaseURL = Server().BaseUrl();
        return loader.StartBlockUpload(Server().BlockUploadUrl(), file, Server().CheckCode(project),
                                       Server().AskNo(project), info);
    }

    // An upload package as the local-mode upload writes it; the server accepts it for the project.
    std::filesystem::path ValidPackage(int project = 0) const {
        const auto work = FFiles / "work";
        // The template is copied to a scratch folder because the builder writes into it. The copy
        // is removed afterwards, so the returned package must lie outside it.
        std::filesystem::copy(SharedSamples() / "award3" / "template", work, std::filesystem::copy_options::recursive);
        TBuildDataFile builder;
        builder.AskNo = Server().AskNo(project);
        builder.XMVersion = "1";
        builder.ProjectName = Gbk("演示项目");
        builder.AwardName = "3";
        const auto path = builder.WriteUploadPackage(work);
        std::filesystem::remove_all(work);
        return path;
    }

    nlohmann::json StoredUpload(int project = 0) {
        // Asks the server for the project's state. This is null when nothing of a block upload has
        // been stored.
        auto state = nlohmann::json::parse(Server().Control("state", {{"askno", Server().AskNo(project)}}));
        return state.value("blockUpload", nlohmann::json());
    }

    std::vector<std::map<std::string, std::string>> BlockRequests() {
        std::vector<std::map<std::string, std::string>> out;
        // Consumes the log lines since the last call, so repeated calls never return the same
        // request twice.
        for (const auto& line : Server().TakeRequests(kBlockPath))
            out.push_back(QueryOf(line));
        return out;
    }
};

// Size is the file length, and ResumeFrom is the starting BreakPointNum. Blocks holds one expected
// request per block.
struct TBoundaryCase {
    std::size_t Size;
    int ResumeFrom;
    // block, position, digest sent
    std::vector<std::tuple<std::string, std::string, bool>> Blocks;
};

void PrintTo(const TBoundaryCase& c, std::ostream* os) {
    *os << c.Size << " bytes from " << c.ResumeFrom;
}

class TBlockBoundaryTest : public TBlockUploadTest, public ::testing::WithParamInterface<TBoundaryCase> {};

TEST_P(TBlockBoundaryTest, SendsBlocksOf20480BytesWithTheDigestOnTheLastOnly) {
    const TBoundaryCase& c = GetParam();
    const auto file = MakeFile("package.dat", c.Size);
    // Every block but the last is answered "0" and the last is answered "1". For a one-block file
    // the first plan has count 0.
    PlanAnswer(kBlockPath, "0", static_cast<int>(c.Blocks.size()) - 1);
    PlanAnswer(kBlockPath, "1");
    TTemplateInfo info;
    info.BreakPointNum = c.ResumeFrom;
    info.XMVersion = "7";
    // A nonzero resume point makes the upload ask first, so a Resume choice is queued.
    if (c.ResumeFrom > 0)
        FUi.QueueUploadChoice(TUploadChoice::Resume);

    EXPECT_EQ(Upload(file, info), "Y");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|申报材料上传完毕！"));
    const auto requests = BlockRequests();
    ASSERT_EQ(requests.size(), c.Blocks.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& [block, position, digest] = c.Blocks[i];
        EXPECT_EQ(requests[i].at("block"), block);
        EXPECT_EQ(requests[i].at("position"), position);
        EXPECT_EQ(requests[i].at("size"), std::to_string(c.Size));
        EXPECT_EQ(requests[i].at("filename"), "package.dat");
        EXPECT_EQ(requests[i].at("xmaskno"), Server().AskNo());
        EXPECT_EQ(requests[i].at("xmversion"), "7");
        // The file's MD5 goes only on the final block, and earlier blocks send it empty.
        EXPECT_EQ(requests[i].at("md5code"), digest ? FileMD5(file) : "");
    }
}

// These cases are an exact single block, one byte over (a 1-byte block at 20480), and a resume at
// 40960 that sends only the remaining 50000 - 40960 = 9040 bytes. The last is a short file of 100
// bytes.
INSTANTIATE_TEST_SUITE_P(Boundaries, TBlockBoundaryTest,
                         ::testing::Values(TBoundaryCase{20480, 0, {{"20480", "0", true}}},
                                           TBoundaryCase{20481, 0, {{"20480", "0", false}, {"1", "20480", true}}},
                                           TBoundaryCase{50000, 40960, {{"9040", "40960", true}}},
                                           TBoundaryCase{100, 0, {{"100", "0", true}}}));

TEST_F(TBlockUploadTest, AWholePackageReachesTheServerAndClearsTheResumePoint) {
    const auto file = ValidPackage();
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "Y");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|申报材料上传完毕！"));
    EXPECT_TRUE(StoredUpload().value("complete", false));
    const auto size = std::filesystem::file_size(file);
    // The block count is the file size rounded up to whole 20480-byte blocks. For example, 50000
    // bytes give (50000 + 20479) / 20480 = 3.
    EXPECT_EQ(BlockRequests().size(), (size + 20479) / 20480);
}

TEST_F(TBlockUploadTest, NineFailedAnswersToABlockAreRetriedAndTheTenthSucceeds) {
    const auto file = ValidPackage();
    // The first nine answers are "-1", and all retries repeat position 0. The tenth request gets
    // the server's own answer.
    PlanAnswer(kBlockPath, "-1", 9);
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "Y");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_TRUE(StoredUpload().value("complete", false));
    const auto requests = BlockRequests();
    ASSERT_GE(requests.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(requests[i].at("position"), "0");
}

TEST_F(TBlockUploadTest, TenFailedAnswersStopTheUploadAndForgetTheResumePoint) {
    const auto file = MakeFile("package.dat", 50000);
    // The first block is accepted, then the second is refused ten times: 1 + 10 = 11 requests in
    // all. The run ends with "N" and the resume point is cleared.
    PlanAnswer(kBlockPath, "0");
    PlanAnswer(kBlockPath, "-1", 10);
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "N");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|上传参数为空，请点击‘数据上传’重新上传申报数据！"));
    EXPECT_EQ(BlockRequests().size(), 11u);
}

struct TRefusalCase {
    std::string Code;
    std::string Message;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << "code \"" << c.Code << "\"";
}

class TBlockRefusalTest : public TBlockUploadTest, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(TBlockRefusalTest, ShowsTheCodesMessageAndStartsOverNextTime) {
    const auto file = MakeFile("package.dat", 50000);
    PlanAnswer(kBlockPath, "0");
    // The second block gets the refusal code. The upload stops there after 2 requests, shows the
    // code's message and clears the resume point.
    PlanAnswer(kBlockPath, Utf8(GetParam().Code));
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "N");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|" + GetParam().Message));
    EXPECT_EQ(BlockRequests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TBlockRefusalTest,
    ::testing::Values(TRefusalCase{"-2", "项目申报号与校验码验证失败，请核对后修改！"},
                      TRefusalCase{"-3", "上传文件大小与上传文件的断点位置不相等，请点击‘数据上传’重新上传申报数据！"},
                      TRefusalCase{"-4", "上传文件MD5值与传入得MD5值不对应，请点击‘数据上传’重新上传申报数据！"},
                      TRefusalCase{"-5", "主件解析错误，请点击‘数据上传’重新上传申报数据！"},
                      TRefusalCase{"-6", "附件解析失败，请点击‘数据上传’重新上传申报数据！"},
                      TRefusalCase{"-7", "项目已提交，无法上传申报数据，请取消提交后再重新上传！"},
                      TRefusalCase{"-100", "上传过程出现异常，请点击‘数据上传’重新上传申报数据！ 返回值=-100"},
                      TRefusalCase{"busy", "上传过程出现异常，请点击‘数据上传’重新上传申报数据！ 返回值=busy"},
                      TRefusalCase{"", "上传过程出现异常，请点击‘数据上传’重新上传申报数据！ 返回值="}));

TEST_F(TBlockUploadTest, TheRealServerRefusesAWrongCheckCode) {
    const auto file = ValidPackage();
    TTemplateInfo info;
    TUpAndLoad loader;
    EXPECT_EQ(loader.UploadBlocks(Server().BlockUploadUrl(), file, "WRONG1", Server().AskNo(), info), "N");
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|项目申报号与校验码验证失败，请核对后修改！"));
}

TEST_F(TBlockUploadTest, ABrokenConnectionKeepsTheResumePointAndASecondRunCompletes) {
    const auto file = ValidPackage();
    ASSERT_GT(std::filesystem::file_size(file), 20480u);
    // The pass lets the first block through, so the planned break hits the second block.
    PlanPass(kBlockPath, 1);
    PlanBreak(kBlockPath);
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "Y");
    // The break comes after one accepted block, so the run counts as interrupted ("Y") and keeps
    // 20480 for the next run.
    EXPECT_EQ(info.BreakPointNum, 20480);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|上传中断，请确定网络连接是否正常！"));
    EXPECT_FALSE(StoredUpload().value("complete", true));
    // Drains the first run's requests so that the next call sees only the second run.
    BlockRequests();

    FUi.Clear();
    FUi.QueueUploadChoice(TUploadChoice::Resume);
    EXPECT_EQ(Upload(file, info), "Y");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|申报材料上传完毕！"));
    EXPECT_TRUE(StoredUpload().value("complete", false));
    const auto requests = BlockRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().at("position"), "20480");
}

// A server that answers with an HTTP error was reached: the address is wrong, not the network.
TEST_F(TBlockUploadTest, AnAddressTheServerRefusesIsNamedNotTheNetwork) {
    // No planned answer reaches this path, so the server's 4xx status is what is checked.
    const auto file = MakeFile("package.dat", 50000);
    TTemplateInfo info;
    TUpAndLoad loader;
    EXPECT_EQ(loader.UploadBlocks(Server().BaseUrl() + "no/such/upload.php", file, Server().CheckCode(),
                                  Server().AskNo(), info),
              "N");
    ASSERT_EQ(FUi.Messages().size(), 1u);
    EXPECT_THAT(FUi.Messages()[0], ::testing::StartsWith("提示|上传地址无效（服务器回答 HTTP 4"));
    EXPECT_THAT(FUi.Messages()[0], ::testing::EndsWith("），请核对上传地址！"));
}

TEST_F(TBlockUploadTest, ABrokenFirstBlockFailsWithTheResumePointAtZero) {
    const auto file = MakeFile("package.dat", 50000);
    // Breaking the very first block gives "N" and resume point 0, unlike a break after an accepted
    // block.
    PlanBreak(kBlockPath);
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "N");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|上传中断，请确定网络连接是否正常！"));
}

// A server that answers the second block one byte at a time, never silent long enough for the
// read timeout, holds the block no longer than its deadline; the block is where the next run resumes.
TEST_F(TBlockUploadTest, ATricklingServerHoldsABlockNoLongerThanItsDeadline) {
    const auto file = MakeFile("package.dat", 50000);
    TLocalHttpServer server;
    int requests = 0;
    server.Routes().Post("/blocks", [&](const httplib::Request&, httplib::Response& res) {
        // Only the first block gets a quick "0".
        if (++requests == 1)
            return res.set_content("0", "text/plain");
        res.set_chunked_content_provider("text/plain", [&server](std::size_t, httplib::DataSink& sink) {
            // The streamed answer never ends. Each byte comes after a 200 ms pause, so only
            // BlockDeadlineMs (1500 here) can end the request.
            server.Nap(std::chrono::milliseconds(200));
            return sink.write("0", 1);
        });
    });
    server.Start();
    TUpAndLoad loader;
    loader.BlockDeadlineMs = 1500;
    TTemplateInfo info;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(loader.UploadBlocks(server.Url("/blocks"), file, "CHECK1", "1001", info), "Y");
    // Ten seconds bounds the whole run, which shows that the deadline cut the endless answer
    // short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(info.BreakPointNum, 20480);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|上传中断，请确定网络连接是否正常！"));
}

// Whatever the server answers reaches the user without its control characters.
TEST_F(TBlockUploadTest, ControlCharactersOfAnAnswerAreNotShown) {
    const auto file = MakeFile("package.dat", 50000);
    // ESC and BEL are dropped from the answer, and its printable remainder appears after "返回值=".
    PlanAnswer(kBlockPath, "\x1b]0;owned\x07\x1b[2Jbusy\x1b[0m");
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "N");
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示：|上传过程出现异常，请点击‘数据上传’重新上传申报数据！ 返回值=]0;owned[2Jbusy[0m"));
}

TEST_F(TBlockUploadTest, TheStopControlEndsTheUploadBeforeTheNextBlock) {
    const auto file = ValidPackage();
    // The scripted stop ends the upload after one block. The run still returns "Y" and keeps the
    // offset 20480, matching what the server stored.
    FUi.StopUploadAfter(2);
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "Y");
    EXPECT_EQ(info.BreakPointNum, 20480);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|数据上传中止，可点击“数据上传”按钮继续上传！"));
    EXPECT_EQ(BlockRequests().size(), 1u);
    EXPECT_EQ(StoredUpload().value("received", 0), 20480);
}

TEST_F(TBlockUploadTest, AnEmptyFileSendsNothingAndLeavesTheUploadUnfinished) {
    // A zero-byte file sends no request and shows no message, and the result is still "Y".
    const auto file = MakeFile("empty.dat", 0);
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "Y");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(), IsEmpty());
    EXPECT_THAT(BlockRequests(), IsEmpty());
}

TEST_F(TBlockUploadTest, AResumePointBeyondTheFileStartsOver) {
    const auto file = MakeFile("package.dat", 1000);
    PlanAnswer(kBlockPath, "1");
    TTemplateInfo info;
    // A resume point of 40960 in a 1000-byte file still prompts, but the single block starts at
    // position 0.
    info.BreakPointNum = 40960;
    FUi.QueueUploadChoice(TUploadChoice::Resume);
    EXPECT_EQ(Upload(file, info), "Y");
    const auto requests = BlockRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("position"), "0");
}

// Confirm is the answer to the cancel question, when one is asked. Result, BreakPoint and Messages
// are the expected outcome.
struct TChoiceCase {
    TUploadChoice Choice;
    std::optional<TMsgResult> Confirm;
    std::string Result;
    int BreakPoint;
    std::vector<std::string> Messages;
};

void PrintTo(const TChoiceCase& c, std::ostream* os) {
    *os << "choice " << static_cast<int>(c.Choice)
        << (c.Confirm ? (*c.Confirm == TMsgResult::Yes ? " yes" : " no") : "");
}

class TBlockChoiceTest : public TBlockUploadTest, public ::testing::WithParamInterface<TChoiceCase> {};

const char* const kCancelQuestion =
    "提示：|取消上传后系统将删除该项目已经上传的网络数据，用户可修改\n推荐书内容，并重新上"
    "传修改后的数据，确定“取消上传”？";

// With 20480 left from an earlier run, no choice sends a block. Exit keeps everything, and a
// declined cancel keeps the point. A confirmed cancel returns "N", resets the point to 0 and
// reports success.
TEST_P(TBlockChoiceTest, ARemainingResumePointAsksFirstAndOnlyResumingSends) {
    const TChoiceCase& c = GetParam();
    const auto file = MakeFile("package.dat", 50000);
    TTemplateInfo info;
    info.BreakPointNum = 20480;
    FUi.QueueUploadChoice(c.Choice);
    if (c.Confirm)
        FUi.QueueAnswer(*c.Confirm);
    EXPECT_EQ(Upload(file, info), c.Result);
    EXPECT_EQ(info.BreakPointNum, c.BreakPoint);
    EXPECT_EQ(FUi.Messages(), c.Messages);
    EXPECT_THAT(BlockRequests(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TBlockChoiceTest,
    ::testing::Values(TChoiceCase{TUploadChoice::Exit, std::nullopt, "Y", 20480, {}},
                      TChoiceCase{TUploadChoice::Cancel, TMsgResult::No, "Y", 20480, {kCancelQuestion}},
                      TChoiceCase{TUploadChoice::Cancel,
                                  TMsgResult::Yes,
                                  "N",
                                  0,
                                  {kCancelQuestion, "提示：|取消上传成功，可点击“数据上传”重新上传申报数据！"}}));

TEST_F(TBlockUploadTest, NoResumePointUploadsWithoutAsking) {
    const auto file = MakeFile("package.dat", 10);
    PlanAnswer(kBlockPath, "1");
    TTemplateInfo info;
    EXPECT_EQ(Upload(file, info), "Y");
    // Without a resume point the upload-choice prompt must never appear.
    for (const auto& i : FUi.Interactions())
        EXPECT_NE(i.Kind, "upload-choice");
}

// The field name of each block's part is seen only by a server that records it.
TEST(TBlockParts, APartIsNumberedByAcceptedBlocksAndKeepsItsNumberWhenResent) {
    TScopedScriptedUi ui;
    TLocalHttpServer server;
    std::vector<std::string> fields;
    std::vector<std::string> answers = {"0", "-1", "0", "1"};
    server.Routes().Post("/up", [&](const httplib::Request& req, httplib::Response& res) {
        // A request without exactly one file part records "?", so the field check fails instead of
        // recording a wrong name.
        fields.push_back(req.files.size() == 1 ? req.files.begin()->first : "?");
        const auto& part = req.files.begin()->second;
        EXPECT_EQ(part.filename, fields.back());
        EXPECT_EQ(part.content_type, "multipart/form-data");
        // Requests beyond the fourth keep getting the last answer, "1".
        res.set_content(answers[std::min(fields.size(), answers.size()) - 1], "text/html");
    });
    server.Start();
    TTempFolder folder;
    const auto file = folder / "p.dat";
    WriteFileAtomic(file, std::string(2 * 20480 + 5, 'x'));
    TTemplateInfo info;
    TUpAndLoad loader;
    EXPECT_EQ(loader.UploadBlocks(server.Url("/up"), file, "c", "n", info), "Y");
    EXPECT_THAT(fields, ElementsAre("file1", "file2", "file2", "file3"));
    EXPECT_EQ(info.BreakPointNum, 0);
}

TEST_F(TBlockUploadTest, InLocalModeAFailedBlockOffersTheProxyAndADeclineIsAnInterruption) {
    const auto file = ValidPackage();
    // The first block passes and the second breaks. In local mode this asks about a proxy, and the
    // queued "No" turns the failure into an interruption at 20480.
    PlanPass(kBlockPath, 1);
    PlanBreak(kBlockPath);
    FUi.QueueAnswer(TMsgResult::No);
    TTemplateInfo info;
    TUpAndLoad loader;
    loader.LocalMode = true;
    loader.BaseURL = Server().BaseUrl();
    EXPECT_EQ(loader.UploadBlocks(Server().BlockUploadUrl(), file, Server().CheckCode(), Server().AskNo(), info), "Y");
    EXPECT_EQ(info.BreakPointNum, 20480);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|网络连接失败，是否使用代理服务器连接网络？",
                                            "提示|上传中断，请确定网络连接是否正常！"));
}

TEST_F(TBlockUploadTest, InLocalModeAProxyEnteredAfterAFailedBlockCarriesTheRestOfTheUpload) {
    if (!TTinyProxy::Available())
        GTEST_SKIP() << "tinyproxy is not installed";
    TTempFolder proxyFolder;
    TTinyProxy proxy(proxyFolder.Path(), "alice", "s3cret");
    const auto file = ValidPackage();
    // The very first block breaks. The "Yes" answer and the queued proxy fields let the upload go
    // on through tinyproxy and complete.
    PlanBreak(kBlockPath);
    FUi.QueueAnswer(TMsgResult::Yes);
    FUi.QueueProxy(TProxyFields{"127.0.0.1", proxy.Port(), "alice", "s3cret"});
    TTemplateInfo info;
    TUpAndLoad loader;
    loader.LocalMode = true;
    loader.BaseURL = Server().BaseUrl();
    EXPECT_EQ(loader.UploadBlocks(Server().BlockUploadUrl(), file, Server().CheckCode(), Server().AskNo(), info), "Y");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示：|网络连接失败，是否使用代理服务器连接网络？", "提示|申报材料上传完毕！"));
    EXPECT_TRUE(StoredUpload().value("complete", false));
    EXPECT_TRUE(ProxyData().UseProxy);
    // The proxy's own log must name the upload endpoint, which shows that the later blocks took
    // the proxy.
    const std::string proxyLog = ReadFileBytes(proxyFolder / "tinyproxy.log");
    EXPECT_NE(proxyLog.find("tempupload.php"), std::string::npos) << "the blocks after the prompt go through the proxy";
}

} // namespace
} // namespace vorax::test
