/*
 * Tests TUpdateFilePares::Parse, which turns the update list, an INI text with one section per
 * file, into an ordered list of TUpdateFile entries. A missing file gives nullptr. Values are
 * trimmed, and regsvr32 and run default to "0" while the other fields default to empty. A later
 * section whose name repeats an earlier one in another letter case is dropped. Sections whose name
 * or FilePath would leave the program folder are left out and described in Refused(), in file
 * order. Names keep their GBK bytes, and RelativeName() gives the path as UTF-8.
 */
#include "updater/update_file_pares.h"

#include "base/files.h"
#include "base/text.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

using test::TTempFolder;

// A missing list gives no list object at all, not an empty one.
TEST(UpdateFilePares, NoListWhenTheFileIsMissing) {
    TTempFolder folder;
    EXPECT_EQ(TUpdateFilePares::Parse(folder / "update.dat"), nullptr);
}

TEST(UpdateFilePares, ReadsSectionsInOrderWithTrimmedValuesAndDefaults) {
    TTempFolder folder;
    WriteFileAtomic(folder / "update.dat", "[voraxclient]\r\nFileMD5 =  ABC \r\ndatetime= 2024-05-01 \r\n"
                                           "FilePath=bin\\\r\nregsvr32=1\r\nrun= 1\r\n"
                                           "[libVORAXProj1.so]\r\n"
                                           "[VORAXCLIENT]\r\nFileMD5=DUP\r\n");
    auto list = TUpdateFilePares::Parse(folder / "update.dat");
    ASSERT_NE(list, nullptr);
    // Three sections give two entries. [VORAXCLIENT] repeats [voraxclient] in another case and is
    // dropped, and the first one's values win.
    ASSERT_EQ(list->Count(), 2);
    const TUpdateFile& first = list->Item(0);
    EXPECT_EQ(first.FileName, "voraxclient");
    EXPECT_EQ(first.FileMD5, "ABC");
    EXPECT_EQ(first.datetime, "2024-05-01");
    // The trailing backslash of FilePath is kept as written.
    EXPECT_EQ(first.FilePath, "bin\\");
    EXPECT_EQ(first.regsvr32, "1");
    EXPECT_EQ(first.run, "1");
    const TUpdateFile& second = list->Item(1);
    EXPECT_EQ(second.FileName, "libVORAXProj1.so");
    EXPECT_EQ(second.FileMD5, "");
    EXPECT_EQ(second.FilePath, "");
    // An empty section still becomes an entry, with regsvr32 and run set to "0".
    EXPECT_EQ(second.regsvr32, "0");
    EXPECT_EQ(second.run, "0");
    EXPECT_TRUE(list->Refused().empty());
}

TEST(UpdateFilePares, LeavesOutSectionsThatWouldLeaveTheProgramFolder) {
    TTempFolder folder;
    WriteFileAtomic(folder / "update.dat", "[../escape.sh]\r\nrun=1\r\n[/etc/cron.d/x]\r\n"
                                           "[good.txt]\r\nFilePath=docs\r\n"
                                           "[bad.txt]\r\nFilePath=..\\..\\\r\n[abs.txt]\r\nFilePath=/tmp\r\n");
    auto list = TUpdateFilePares::Parse(folder / "update.dat");
    ASSERT_NE(list, nullptr);
    // Only good.txt survives. The refused entries are a parent-relative name, an absolute name, a
    // FilePath climbing with "..\" and an absolute FilePath.
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0).FileName, "good.txt");
    ASSERT_EQ(list->Refused().size(), 4u);
    // The first refusal is for the first bad section and names it.
    EXPECT_NE(list->Refused()[0].find("../escape.sh"), std::string::npos);
}

TEST(UpdateFilePares, ChineseNamesPassAsGbk) {
    TTempFolder folder;
    WriteFileAtomic(folder / "update.dat", Gbk("[说明.txt]\r\nFileMD5=X\r\n"));
    auto list = TUpdateFilePares::Parse(folder / "update.dat");
    ASSERT_EQ(list->Count(), 1);
    // FileName keeps the GBK bytes from the list, while RelativeName() converts them to a UTF-8
    // path.
    EXPECT_EQ(list->Item(0).FileName, Gbk("说明.txt"));
    EXPECT_EQ(list->Item(0).RelativeName().string(), "说明.txt");
}

} // namespace
} // namespace vorax
