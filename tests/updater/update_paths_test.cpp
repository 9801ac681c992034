/*
 * Checks that UpdateFolderPath turns a list's folder value into a relative path with forward
 * slashes. It drops repeated and trailing separators and a leading "./". It refuses values that
 * climb out with "..", start at a root or carry a drive letter. UpdateFileName refuses names in
 * the same way, and UpdateFileUrlPart percent-encodes a name for the download address.
 */
#include "updater/update_paths.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

struct TPathCase {
    const char* FilePath;
    // A null Expected means the call must return nothing, while an empty string still expects a
    // path, one whose generic form is empty, as "", "\\" and "/" give.
    const char* Expected; // nullptr: refused
};

class UpdateFolderPathCase : public ::testing::TestWithParam<TPathCase> {};

TEST_P(UpdateFolderPathCase, StaysInsideTheProgramFolder) {
    auto path = UpdateFolderPath(GetParam().FilePath);
    // Refused cases stop here, so the dereference below only runs for cases that expect a path.
    if (!GetParam().Expected) {
        EXPECT_FALSE(path) << GetParam().FilePath;
        return;
    }
    // ASSERT rather than EXPECT, because the next line dereferences the result and must not run on
    // an empty one.
    ASSERT_TRUE(path) << GetParam().FilePath;
    EXPECT_EQ(path->generic_string(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateFolderPathCase,
    ::testing::Values(TPathCase{"", ""}, TPathCase{"\\", ""}, TPathCase{"/", ""}, TPathCase{"plugins", "plugins"},
                      TPathCase{"plugins\\ocx", "plugins/ocx"}, TPathCase{"plugins/ocx", "plugins/ocx"},
                      TPathCase{"plugins\\\\ocx\\", "plugins/ocx"}, TPathCase{"plugins//ocx/", "plugins/ocx"},
                      TPathCase{"./plugins", "plugins"}, TPathCase{"..", nullptr}, TPathCase{"a\\..\\..", nullptr},
                      TPathCase{"../etc", nullptr}, TPathCase{"/etc", nullptr}, TPathCase{"\\etc", nullptr},
                      TPathCase{"c:\\windows", nullptr}, TPathCase{"C:", nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(UpdateFileName, RefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(UpdateFileName("voraxclient")->generic_string(), "voraxclient");
    EXPECT_EQ(UpdateFileName("lib\\a.so")->generic_string(), "lib/a.so");
    for (const char* name : {"", "/", "../x", "/etc/passwd", "a/../../x", "c:\\x.exe"})
        EXPECT_FALSE(UpdateFileName(name)) << name;
}

TEST(UpdateFileName, AddressPartIsEncodedUtf8) {
    // The space becomes %20 while the slash between folder and name stays as it is.
    EXPECT_EQ(UpdateFileUrlPart("lib/a b.so"), "lib/a%20b.so");
    EXPECT_EQ(UpdateFileUrlPart(*UpdateFileName(Gbk("说明.txt"))), "%E8%AF%B4%E6%98%8E.txt");
}

} // namespace
} // namespace vorax
