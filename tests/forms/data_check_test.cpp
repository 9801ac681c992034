/*
 * Checks TDataCheck in two parts: building a version stamp and counting attachments. A version
 * stamp is the base table's ask number, a submission counter and a random part, joined by dots.
 * The fixture registers in-memory tables as data sets so MakeVersionStamp can find them by name.
 * Stamp overwrites the previous version in the base record before each call and fixes the random
 * part at 517 through the callable given to TDataCheck. The attachment tests build template data
 * in memory and compare the GBK message text after converting it to UTF-8.
 */
#include "forms/data_check.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/template_data.h"

namespace vorax {
namespace {

// A template with a base table holding XM_ASKNO (one record) and the project table T_XM.
class VersionStampTest : public ::testing::Test {
protected:
    // The ask number "2024-1036.030027" appears in stamps as "20241036030027", without its hyphen
    // and dot. T_XM is left empty so that the stamp has to append its record.
    void SetUp() override {
        Base = AddTable("T_XM_BASEINFO", {"XM_NAME", "XM_ASKNO", "XM_VERSION", "XM_CHECKCODE", "XM_YEAR"});
        Project = AddTable("T_XM", {"XM_ASKNO", "XM_VERSION"});
        Base->Append();
        Base->FieldByName("XM_ASKNO").SetAsString("2024-1036.030027");
        Base->Post();
    }

    // Each column is added twice: as a template column, and as a 60-character text field in the
    // record set. The data set entry that points at the table and its record set is what
    // MakeVersionStamp looks up by table name. The returned pointer is the table's own record set.
    TMemDataSet* AddTable(const std::string& name, std::initializer_list<const char*> columns) {
        TTemplateTable& table = Data.Tables.AddNew();
        table.TableName = name;
        for (const char* column : columns) {
            table.Columns.AddNew().ColumnName = column;
            AddColumnField(table.RecordSet, column, Gbk("文本"), 60);
        }
        table.RecordSet.Open();
        auto entry = std::make_unique<TTemplateDataSet>();
        entry->TableName = name;
        entry->Table = &table;
        entry->RecordSet = &table.RecordSet;
        Data.DataSets.Add(std::move(entry));
        return &table.RecordSet;
    }

    // Edit and Post replace the base record's XM_VERSION, so each call starts from exactly the
    // given old version. The random part is fixed at 517, the check code at "7Q3K9D" and the year
    // at "2024".
    std::string Stamp(const std::string& oldVersion) {
        Base->Edit();
        Base->FieldByName("XM_VERSION").SetAsString(oldVersion);
        Base->Post();
        return TDataCheck([] { return 517; }).MakeVersionStamp(Data, "7Q3K9D", "2024");
    }

    TTemplateData Data;
    TMemDataSet* Base = nullptr;
    TMemDataSet* Project = nullptr;
};

// With three parts, the middle part is the counter; with four parts, the third part is. The next
// counter is that value plus one, padded to three digits: "a.b.099.c" gives 99 + 1 = 100, so
// "100". In a four-part version, a part that is not three characters or does not convert counts as
// 1. So "a.b.12.c" and "a.b.0x1.c" both give 1 + 1 = "002", and an empty version also gives "002".
TEST_F(VersionStampTest, CounterFollowsTheLastStampOrTheThirdPartOfAFourPartVersion) {
    const struct {
        const char* Old;
        const char* Counter;
    } cases[] = {
        {"", "002"}, // no version yet
        // A stamp as written before: each submission counts one more.
        {"20241036030027.002.517", "003"},
        {"20241036030027.099.517", "100"},
        {"20241036030027.1000.517", "1001"},
        {"20241036030027.12.517", "002"},
        {"20241036030027.0x2.517", "002"},
        {"a.b.009.c", "010"},
        {"a.b.099.c", "100"},
        {"a.b.999.c", "1000"},
        {"a.b.12.c", "002"},  // third part not three characters
        {"a.b.0x1.c", "002"}, // a base that does not convert counts as 1
    };
    // The cases share one fixture. Stamp overwrites the old version each time, so the order of the
    // cases does not matter. The old version labels any failure.
    for (const auto& c : cases)
        EXPECT_EQ(Stamp(c.Old), std::string("20241036030027.") + c.Counter + ".517") << c.Old;
}

// An empty old version gives counter 002. The base record gets the stamp, the check code and the
// year, and is posted back to Browse. The same stamp goes into a newly appended T_XM record and
// into Data.Info, where the year string "2024" becomes the number 2024.
TEST_F(VersionStampTest, WritesTheStampIntoBothTablesAndTheTemplateInformation) {
    const std::string stamp = Stamp("");
    EXPECT_EQ(Base->FieldByName("XM_VERSION").AsString(), stamp);
    EXPECT_EQ(Base->FieldByName("XM_CHECKCODE").AsString(), "7Q3K9D");
    EXPECT_EQ(Base->FieldByName("XM_YEAR").AsString(), "2024");
    EXPECT_EQ(Base->State(), TDataSetState::Browse);
    // T_XM had no record: the stamp makes one.
    ASSERT_EQ(Project->RecordCount(), 1);
    EXPECT_EQ(Project->FieldByName("XM_VERSION").AsString(), stamp);
    EXPECT_EQ(Data.Info.XMVersion, stamp);
    EXPECT_EQ(Data.Info.AskNo, "2024-1036.030027");
    EXPECT_EQ(Data.Info.CheckCode, "7Q3K9D");
    EXPECT_EQ(Data.Info.ProjectYear, 2024);
}

// The default TDataCheck draws the random part itself, and every draw must fall between 100 and
// 998. The single quote in the ask number comes out doubled in the stamp.
TEST_F(VersionStampTest, QuotesAreDoubledAndTheRandomPartStaysInItsRange) {
    Base->Edit();
    Base->FieldByName("XM_ASKNO").SetAsString("20'24");
    Base->Post();
    const std::string stamp = TDataCheck().MakeVersionStamp(Data, "", "");
    ASSERT_TRUE(StartsWith(stamp, "20''24.002."));
    // The random part is whatever follows the last dot.
    const int random = std::stoi(stamp.substr(stamp.rfind('.') + 1));
    EXPECT_GE(random, 100);
    EXPECT_LE(random, 998);
}

// Without a base table, the ask number is empty, so the stamp starts with its first dot. The year
// "x" leaves ProjectYear at 0.
TEST(VersionStampWithoutTable, StartsFromAnEmptyAskNumber) {
    TTemplateData data;
    EXPECT_EQ(TDataCheck([] { return 100; }).MakeVersionStamp(data, "c", "x"), ".002.100");
    EXPECT_EQ(data.Info.ProjectYear, 0);
}

// Attachment types with their limits and how many files the project holds of each.
struct TAttachCase {
    // The limits of one attachment type, the number of files to create for it, and the expected
    // message.
    int MinNum, MaxNum, Files;
    const char* Expected; // UTF-8, "" when the type passes
};

class AttachmentCountTest : public ::testing::TestWithParam<TAttachCase> {};

// One attachment type is created, with a file list of the same name holding Files entries. Each
// message ends in CRLF, and a passing type yields an empty string.
TEST_P(AttachmentCountTest, ReportsTooManyBeforeTooFew) {
    const TAttachCase& c = GetParam();
    TTemplateData data;
    TAttachInfo& type = data.AttachInfos.AddNew();
    type.AttachName = Gbk("应用证明");
    type.MinNum = c.MinNum;
    type.MaxNum = c.MaxNum;
    TAttachFiles& files = data.AttachFileLists.AddNew();
    files.AttachName = type.AttachName;
    for (int i = 0; i < c.Files; ++i)
        files.AddNew().AttachName = type.AttachName;
    EXPECT_EQ(Utf8(TDataCheck::CheckAttachmentCounts(data)), c.Expected);
}

// {3, 0, 1} shows that a maximum of 0 is checked before the minimum and gives only the "too many"
// message. {0, 0, 0} passes because zero files do not exceed zero.
INSTANTIATE_TEST_SUITE_P(Limits, AttachmentCountTest,
                         ::testing::Values(TAttachCase{1, 5, 1, ""}, TAttachCase{1, 5, 5, ""},
                                           TAttachCase{1, 5, 0, "附件类型应用证明没有达到最小的文件数量1\r\n"},
                                           TAttachCase{1, 5, 6, "附件类型应用证明已经超过最大文件数量5\r\n"},
                                           // No maximum given: any file is too many, even below the minimum.
                                           TAttachCase{3, 0, 1, "附件类型应用证明已经超过最大文件数量0\r\n"},
                                           TAttachCase{0, 0, 0, ""}));

// Neither type has a file list, so each counts zero files and fails its minimum of 1. The messages
// are joined in the order of AttachInfos.
TEST(AttachmentCounts, TypesWithoutFileListCountZeroAndMessagesFollowTheTemplateOrder) {
    TTemplateData data;
    for (const char* name : {"甲", "乙"}) {
        TAttachInfo& type = data.AttachInfos.AddNew();
        type.AttachName = Gbk(name);
        type.MinNum = 1;
        type.MaxNum = 2;
    }
    EXPECT_EQ(Utf8(TDataCheck::CheckAttachmentCounts(data)),
              "附件类型甲没有达到最小的文件数量1\r\n附件类型乙没有达到最小的文件数量1\r\n");
}

} // namespace
} // namespace vorax
