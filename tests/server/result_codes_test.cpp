/*
 * Checks every row of the post code tables. An in-process server answers each row's endpoint with
 * the code followed by CRLF. PostUrlForm must return the bare code and show either the row's
 * message box or none. CodeMessage's fallback for codes a table lacks is checked separately.
 */
#include "server/result_codes.h"

#include "base/text.h"
#include "code_table_cases.h"
#include "server/net_url_jk.h"
#include "server_test_env.h"
#include "support/local_http_server.h"

#include <gmock/gmock.h>

#include <mutex>

namespace vorax {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each code of each table, answered by an in-process server on the table's own endpoint.
class PostCodeTableTest : public test::TServerTest, public ::testing::WithParamInterface<test::TPostCodeCase> {};

TEST_P(PostCodeTableTest, ShowsTheRowsMessage) {
    const auto& c = GetParam();
    test::TLocalHttpServer server;
    const std::string path = "/" + std::string(EndpointPath(c.Endpoint));
    server.Routes().Post(
        path, [&c](const httplib::Request&, httplib::Response& res) { res.set_content(c.Code + "\r\n", "text/html"); });
    server.Start();
    EXPECT_EQ(
        TNetUrlJK().PostUrlForm(ComposeUrl(server.Url("/"), c.Endpoint), {{"xmguid", "G"}, {"xmpass", "P"}}, c.Kind),
        c.Code);
    if (c.Box.empty()) {
        EXPECT_THAT(FUi.Messages(), IsEmpty());
    } else {
        EXPECT_THAT(FUi.Messages(), ElementsAre(c.Box));
        // A shown box must also be application-owned and top-most.
        ExpectOwnedTopMost();
    }
}

INSTANTIATE_TEST_SUITE_P(AllRows, PostCodeTableTest, ::testing::ValuesIn(test::PostCodeCases()), test::PostCaseName);

TEST(ResultCodesTest, UnknownCodesTakeTheLastRow) {
    // A known code whose row hides its message stays hidden, while an unlisted code gets the
    // commit table's last row and its error text.
    EXPECT_EQ(CodeMessage(TPostKind::Commit, "-4").Show, false);
    EXPECT_EQ(Utf8(CodeMessage(TPostKind::Commit, "garbage").Text), "项目提交过程出错！");
    EXPECT_FALSE(CodeMessage(TPostKind::Other, "-1").Show);
}

} // namespace
} // namespace vorax
