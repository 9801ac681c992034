/*
 * Tests the server's HTML pages under mh/. The start page must list every seeded project. A
 * project page must embed the control and initialise it with that project's identifiers and the
 * server's base URL. An unknown project must get a 404 page.
 */
#include "platform_fixture.h"
#include "platform_pages.h"

#include <gmock/gmock.h>

namespace vorax::test {
namespace {

using ::testing::HasSubstr;

class PlatformPages : public TPlatformServerTest {};

TEST_F(PlatformPages, StartPageLinksEverySeededProject) {
    auto page = Get("mh/", {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_THAT(page->get_header_value("Content-Type"), HasSubstr("charset=UTF-8"));
    // The loop covers every seeded project, so each link, request number and name must be present.
    for (int i = 0; i < static_cast<int>(Env().Seeded["projects"].size()); ++i) {
        EXPECT_THAT(page->body, HasSubstr("<a href=\"xm?xmguid=" + Xmguid(i) + "\">"));
        EXPECT_THAT(page->body, HasSubstr(AskNo(i)));
        EXPECT_THAT(page->body, HasSubstr(Env().Seeded["projects"][i]["name"].get<std::string>()));
    }
}

TEST_F(PlatformPages, ProjectPageDeclaresTheControlAndInitsItWithTheProjectsIdentifiers) {
    std::string page = GetText("mh/xm", {{"xmguid", Xmguid(1)}});
    // The base URL carries the fixture server's port and ends with a slash.
    std::string baseUrl = "http://127.0.0.1:" + std::to_string(Env().Process->Port()) + "/";
    EXPECT_THAT(page, HasSubstr("<object id=\"VORAX1\" classid=\"clsid:" + EditorClassIdForPages() + "\""));
    // Init takes the xmguid, rwguid, request number, check code and base URL, in that order and
    // each quoted.
    EXPECT_THAT(page, HasSubstr("VORAX1.Init(\"" + Xmguid(1) + "\", \"" + Rwguid() + "\", \"" + AskNo(1) + "\", \"" +
                                Pass(1) + "\", \"" + baseUrl + "\");"));
    EXPECT_THAT(page, HasSubstr("<script for=\"VORAX1\" event=\"OnClickBtn(BtnName)\">"));
}

TEST_F(PlatformPages, UnknownProjectIsNotFoundAndLeadsBackToTheList) {
    auto page = Get("mh/xm", {{"xmguid", "{00000000-0000-0000-0000-000000000000}"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 404);
    EXPECT_THAT(page->body, HasSubstr("<a href=\"./\">"));
}

} // namespace
} // namespace vorax::test
