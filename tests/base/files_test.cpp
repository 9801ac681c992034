/*
 * Exercises the file helpers on a fresh temporary folder per test: case-insensitive lookup, atomic
 * whole-file writes, copying, tree deletion, random work folders, joining names under a base
 * folder, the program folder setting and GBK path names. A closing test covers GUID text and the
 * random range helper. Tests count folder entries where they must show that no temporary files are
 * left behind.
 */
#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace vorax {
namespace {

TEST(FilesTest, FindsNamesIgnoringAsciiCaseAndWritingLeavesOneForm) {
    test::TTempFolder tmp;
    WriteFileAtomic(tmp / "data.xml", "old");
    auto found = FindIgnoringCase(tmp.Path(), "Data.xml");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "data.xml");
    // Only whole names match, so a prefix of an existing name finds nothing.
    EXPECT_FALSE(FindIgnoringCase(tmp.Path(), "Data.xm"));

    // PrepareCaseTwin clears the way for the requested spelling, so after the write only Data.xml
    // is left, not both spellings side by side.
    WriteFileAtomic(PrepareCaseTwin(tmp.Path(), "Data.xml"), "new");
    EXPECT_FALSE(fs::exists(tmp / "data.xml"));
    EXPECT_EQ(ReadFileBytes(tmp / "Data.xml"), "new");
}

TEST(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    test::TTempFolder tmp;
    WriteFileAtomic(tmp / "f", std::string(1000, 'a'));
    WriteFileAtomic(tmp / "f", "short");
    EXPECT_EQ(ReadFileBytes(tmp / "f"), "short");
    // One entry shows the write's temporary file is gone, and the shorter content shows nothing of
    // the 1000-byte version remains.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(tmp.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
    // A write into a folder that does not exist throws instead of creating the folders.
    EXPECT_THROW(WriteFileAtomic(tmp / "no" / "such" / "f", "x"), TFileError);
    EXPECT_THROW(ReadFileBytes(tmp / "missing"), TFileError);
}

TEST(FilesTest, CopyReplacesAndDeleteTreeRemovesEverything) {
    test::TTempFolder tmp;
    fs::create_directories(tmp / "a/b/c");
    WriteFileAtomic(tmp / "a/b/c/x", "1");
    CopyFileReplacing(tmp / "a/b/c/x", tmp / "a/y");
    EXPECT_EQ(ReadFileBytes(tmp / "a/y"), "1");
    DeleteFolderTree(tmp / "a");
    EXPECT_FALSE(fs::exists(tmp / "a"));
    // Deleting a folder that is not there is not an error.
    DeleteFolderTree(tmp / "never-was"); // silent
}

// A tree deeper than any recursion should walk, with files and links on the way.
TEST(FilesTest, DeleteTreeRemovesADeepTreeAndNeverFollowsLinks) {
    test::TTempFolder tmp;
    fs::create_directories(tmp / "outside");
    WriteFileAtomic(tmp / "outside" / "kept", "kept");
    fs::path deep = tmp / "deep";
    fs::path at = deep;
    fs::create_directory(at);
    // 1500 nested levels, all of which the deletion must get through.
    for (int level = 0; level < 1500; ++level)
        fs::create_directory(at /= "d");
    WriteFileAtomic(at / "leaf", "x");
    // The link sits inside the tree and points at a folder outside it; deleting the tree must
    // remove the link itself and leave the kept file untouched.
    fs::create_directory_symlink(tmp / "outside", deep / "d" / "link");
    DeleteFolderTree(deep);
    EXPECT_FALSE(fs::exists(deep));
    EXPECT_EQ(ReadFileBytes(tmp / "outside" / "kept"), "kept");
}

TEST(FilesTest, AtomicWriteFitsTheLongestNameAndNeverTouchesOtherFiles) {
    test::TTempFolder tmp;
    // 255 bytes is the usual limit for one name, so the temporary name used during the write
    // cannot simply extend the target's name.
    std::string longest(255, 'x');
    WriteFileAtomic(tmp / longest, "first");
    WriteFileAtomic(tmp / longest, "second");
    EXPECT_EQ(ReadFileBytes(tmp / longest), "second");
    // A user's file named like a temporary must survive both its own write and a later write of
    // another file, so three entries remain.
    WriteFileAtomic(tmp / ".vorax-XXXXXX", "a user's file of the temporary pattern");
    WriteFileAtomic(tmp / "f", "x");
    EXPECT_EQ(ReadFileBytes(tmp / ".vorax-XXXXXX"), "a user's file of the temporary pattern");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(tmp.Path()))
        ++entries;
    EXPECT_EQ(entries, 3);
}

TEST(FilesTest, WorkFoldersAreFreshAndNamedInTheRange) {
    test::TTempFolder parent;
    std::set<fs::path> seen;
    for (int i = 0; i < 50; ++i) {
        fs::path f = CreateRandomWorkFolder(parent.Path());
        EXPECT_TRUE(seen.insert(f).second);
        // Names are decimal numbers from 1000000 up to but not including 2000000000; the set
        // catches any repeat over 50 calls.
        long long n = std::stoll(f.filename().string());
        EXPECT_GE(n, 1000000);
        EXPECT_LT(n, 2000000000);
    }
}

TEST(FilesTest, SafeJoinRefusesNamesThatLeaveTheFolder) {
    fs::path base = "/work/f";
    EXPECT_EQ(SafeJoin(base, "a.pdf"), base / "a.pdf");
    EXPECT_EQ(SafeJoin(base, "attachment/a.pdf"), base / "attachment/a.pdf");
    // Empty names, absolute paths, parent steps with either slash and drive letters all throw
    // TFileError.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "..", "a\\..\\x", "C:\\x"})
        EXPECT_THROW(SafeJoin(base, bad), TFileError) << bad;
    // PlainFileName keeps only what follows the last slash or backslash; a last part of ".." gives
    // an empty name.
    EXPECT_EQ(PlainFileName("http://h/x/tpl.MB"), "tpl.MB");
    EXPECT_EQ(PlainFileName("..\\..\\evil.exe"), "evil.exe");
    EXPECT_EQ(PlainFileName("a/.."), "");
}

TEST(FilesTest, ProgramFolderHonoursVoraxHome) {
    const char* old = std::getenv("VORAX_HOME");
    setenv("VORAX_HOME", "/opt/vorax-test", 1);
    EXPECT_EQ(ProgramFolder(), "/opt/vorax-test");
    // The previous value is put back so the setting does not leak into later tests.
    if (old)
        setenv("VORAX_HOME", old, 1);
    else
        unsetenv("VORAX_HOME");
}

TEST(FilesTest, GbkNamesMapToUtf8PathsAndBack) {
    std::string gbk = Gbk("工程文件.xml");
    EXPECT_EQ(GbkPath(gbk).string(), "工程文件.xml");
    EXPECT_EQ(PathToGbk(GbkPath(gbk)), gbk);
}

TEST(GuidTest, RegistryFormUpperCaseAndUnique) {
    std::regex form(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string g = NewGuidText();
        // 38 characters: 32 hex digits, four dashes and two braces.
        EXPECT_EQ(g.size(), 38u);
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        EXPECT_TRUE(seen.insert(g).second);
    }
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is exclusive, so 5 to 8 gives 5, 6 or 7.
        auto r = RandomInRange(5, 8);
        EXPECT_TRUE(r >= 5 && r < 8);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(RandomInRange(3, 3), 3);
}

} // namespace
} // namespace vorax
