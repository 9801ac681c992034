/*
 * Checks the INI reader and writer against a file with CRLF lines, comments, a blank line and keys
 * in mixed case. Reads match sections and keys ignoring case and return the default when a key is
 * absent or its value does not convert. Writes rewrite the file and must leave every untouched
 * line as it was.
 */
#include "base/files.h"
#include "base/ini_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

const char* kOptions = "; options of the client\r\n"
                       "[Options]\r\n"
                       "updateurl = http://127.0.0.1/update/\r\n"
                       "Count=12\r\n"
                       "\r\n"
                       "[update]\r\n"
                       "; last run\r\n"
                       "IsUpdate=0\r\n"
                       "count=99\r\n"
                       "[exe]\r\n"
                       "RunExe=voraxclient\r\n";

TEST(IniFileTest, ReadsIgnoringCaseWithFirstOccurrenceWinning) {
    test::TTempFolder tmp;
    WriteFileAtomic(tmp / "update.dll", kOptions);
    TIniFile ini(tmp / "update.dll");
    // Spaces around the equals sign are dropped from both key and value.
    EXPECT_EQ(ini.ReadString("OPTIONS", "UpdateURL", ""), "http://127.0.0.1/update/");
    EXPECT_EQ(ini.ReadInteger("options", "count", 0), 12);
    // The same key in another section is separate: count reads 12 under Options and 99 under
    // update.
    EXPECT_EQ(ini.ReadInteger("Update", "COUNT", 0), 99);
    EXPECT_FALSE(ini.ReadBool("update", "IsUpdate", true));
    EXPECT_EQ(ini.ReadString("exe", "missing", "def"), "def");
    // Names come back in their file spelling and order, and comments are not keys.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Options", "update", "exe"}));
    EXPECT_EQ(ini.ReadSection("update"), (std::vector<std::string>{"IsUpdate", "count"}));
}

TEST(IniFileTest, RewritingOneKeyKeepsEveryOtherLine) {
    test::TTempFolder tmp;
    WriteFileAtomic(tmp / "update.dll", kOptions);
    TIniFile ini(tmp / "update.dll");
    ini.WriteString("UPDATE", "isupdate", "1");
    ini.WriteInteger("update", "NewKey", 7);
    ini.WriteString("proxy", "host", "h");
    // The rewritten key keeps its spelling from the file, a new key goes after the last line of
    // its section before the next header, and a new section goes at the end, all with CRLF.
    EXPECT_EQ(ReadFileBytes(tmp / "update.dll"), "; options of the client\r\n"
                                                 "[Options]\r\n"
                                                 "updateurl = http://127.0.0.1/update/\r\n"
                                                 "Count=12\r\n"
                                                 "\r\n"
                                                 "[update]\r\n"
                                                 "; last run\r\n"
                                                 "IsUpdate=1\r\n"
                                                 "count=99\r\n"
                                                 "NewKey=7\r\n"
                                                 "[exe]\r\n"
                                                 "RunExe=voraxclient\r\n"
                                                 "[proxy]\r\n"
                                                 "host=h\r\n");
}

TEST(IniFileTest, MissingFileReadsEmptyAndBadLinesOrNumbersGiveDefaults) {
    test::TTempFolder tmp;
    TIniFile missing(tmp / "none.ini");
    EXPECT_EQ(missing.ReadInteger("a", "b", 5), 5);
    EXPECT_FALSE(missing.SectionExists("a"));

    // Lines before any section, an unclosed header and a line without an equals sign are skipped.
    WriteFileAtomic(tmp / "bad.ini", "garbage line\n[s\n[s]\nnoequals\nn=12abc\nh=$1F\nneg=-3\nbig=99999999999\n=x\n");
    TIniFile bad(tmp / "bad.ini");
    // Trailing letters make the number bad, so the default is returned.
    EXPECT_EQ(bad.ReadInteger("s", "n", -1), -1);
    // A leading $ reads hexadecimal, so 1F is 31.
    EXPECT_EQ(bad.ReadInteger("s", "h", -1), 31);
    EXPECT_EQ(bad.ReadInteger("s", "neg", 0), -3);
    // The value is too large for an int, so the default wins.
    EXPECT_EQ(bad.ReadInteger("s", "big", 4), 4);
    // Any nonzero number reads as true.
    EXPECT_TRUE(bad.ReadBool("s", "neg", false));
    EXPECT_EQ(bad.ReadString("s", "noequals", "d"), "d");

    missing.WriteBool("a", "b", true);
    // Writing to a missing file creates it with the section, and the value is written as 1.
    EXPECT_EQ(ReadFileBytes(tmp / "none.ini"), "[a]\r\nb=1\r\n");
}

} // namespace
} // namespace vorax
