/*
 * Checks three template-related handlers against the seeded server. The version query must point
 * to a template package whose MD5 and size match what seeding reported and which unpacks to the
 * sample template tree. An unknown task must get an empty answer. Static files must be served only
 * from inside the static folder.
 */
#include "package_codec.h"
#include "platform_fixture.h"

#include "base/crypto.h"
#include "base/files.h"

namespace vorax::test {
namespace {

class TemplateHandlers : public TPlatformServerTest {};

// Every file below `expected` is in `actual` with the same bytes.
void ExpectSameTree(const fs::path& expected, const fs::path& actual) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(expected)) {
        if (!entry.is_regular_file())
            continue;
        fs::path relative = entry.path().lexically_relative(expected);
        ASSERT_TRUE(fs::exists(actual / relative)) << relative;
        EXPECT_EQ(ReadFileBytes(actual / relative), ReadFileBytes(entry.path())) << relative;
        ++files;
    }
    EXPECT_GT(files, 5);
}

TEST_F(TemplateHandlers, VersionAnswerLeadsToAPackageOfTheSeededTemplate) {
    std::string answer = GetText("xmdata/gettemplateversion.jsp", {{"rwguid", Rwguid()}});
    const std::string md5 = Env().Seeded["task"]["templateMd5"];
    const std::string url =
        "http://127.0.0.1:" + std::to_string(Env().Process->Port()) + "/xmdata/template/award3_1.2.7.MB";
    // The answer starts with two CRLF pairs and carries the version, an absolute download URL on
    // the test server's port, and the seeded MD5.
    EXPECT_EQ(answer, "\r\n\r\nVersion=1.2.7;Downloadpath=" + url + ";MD5=" + md5 + "\r\n");

    auto head = Client().Head("/xmdata/template/award3_1.2.7.MB");
    ASSERT_TRUE(head);
    std::string body = GetText("xmdata/template/award3_1.2.7.MB", {});
    // The HEAD response must state the same length as the body that GET delivers.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(Md5Hex(body), md5);

    TTempFolder folder;
    WriteFileAtomic(folder / "t.MB", body);
    // The downloaded package must unpack to exactly the shared sample template's files.
    TPackageCodec().Unpack(folder / "t.MB", folder / "t");
    ExpectSameTree(SharedSamples() / "award3" / "template", folder / "t");
}

TEST_F(TemplateHandlers, UnknownTaskGetsNoVersion) {
    // An unknown task gets only the two leading CRLF pairs, and a template name that was not
    // seeded gets a 404.
    EXPECT_EQ(GetText("xmdata/gettemplateversion.jsp", {{"rwguid", "{00000000-0000-0000-0000-000000000000}"}}),
              "\r\n\r\n");
    EXPECT_EQ(Get("xmdata/template/other.MB", {})->status, 404);
}

TEST_F(TemplateHandlers, StaticFilesAreServedAndNothingOutsideTheirFolder) {
    fs::path staticFolder = Env().Folder / "data" / "static";
    fs::create_directories(staticFolder / "voraxclient");
    const std::string list = "[VORAXClient.exe]\r\nFileMD5=0123\r\n";
    WriteFileAtomic(staticFolder / "voraxclient" / "voraxclient.htm", list);
    std::error_code ec;
    // The error code absorbs a failure to create the link. If the link exists, it leads outside
    // the static folder.
    fs::create_symlink(Env().Folder / "data" / "state.json", staticFolder / "link.json", ec);

    EXPECT_EQ(GetText("voraxclient/voraxclient.htm", {}), list);
    auto head = Client().Head("/voraxclient/voraxclient.htm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(list.size()));
    // Escapes by "..", by percent-encoded dots and by symlink must all get 404, as must a
    // directory and a missing file.
    for (const char* path :
         {"voraxclient/../../state.json", "%2E%2E/state.json", "link.json", "voraxclient", "voraxclient/missing.htm"})
        EXPECT_EQ(Get(path, {})->status, 404) << path;
}

} // namespace
} // namespace vorax::test
