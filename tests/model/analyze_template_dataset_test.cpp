/*
 * Tests TAnalyzeTemplateDataSet::ReadData, which fills table record sets from a data document and
 * makes one entry per table element, together with TSaveTemplateDefaultData::DataText, which
 * writes the entries back. The fixture defines two tables. Read loads a body; WriteAndReread
 * writes the entries, closes every table, and reads the text into a new list. The tests cover line
 * break handling, table matching, hidden fields, the year and attachment rules, cursor position,
 * bad values, and round trips of the sample project and a UTF-8 server answer.
 */
#include "model/analyze_template_dataset.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/analyze_template_data.h"
#include "model/analyze_template_table.h"
#include "model/save_template_data.h"
#include "model/save_template_default_data.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

class DataFileTest : public ::testing::Test {
protected:
    DataFileTest() {
        // Defines two tables: T_XM_BASEINFO with integer XM_YEAR and text Memo, and T_ATTACHMENT
        // with text NAME.
        TAnalyzeTemplateTable::ReadTables(Gb2312Xml("<T>"
                                                    "<Table TableName=\"T_XM_BASEINFO\"><C>"
                                                    "<Column ColumnName=\"XM_YEAR\" DataType=\"" +
                                                    Gbk("整型") + "\"/><Column ColumnName=\"Memo\" DataType=\"" +
                                                    Gbk("文本") +
                                                    "\"/></C></Table>"
                                                    "<Table TableName=\"T_ATTACHMENT\"><C>"
                                                    "<Column ColumnName=\"NAME\" DataType=\"" +
                                                    Gbk("文本") + "\"/></C></Table></T>"),
                                          Tables);
    }
    void Read(const std::string& body) { TAnalyzeTemplateDataSet::ReadData(Gb2312Xml(body), Entries, Tables); }
    TMemDataSet& Base() { return Tables[0].RecordSet; }
    // Tables are closed before the re-read so that ReadData opens them fresh. Checks then go
    // through Base(), since entries point at the tables' own record sets.
    std::string WriteAndReread(TTemplateDataSets& again) {
        std::string text = TSaveTemplateDefaultData::DataText("2024", Entries);
        for (const auto& table : Tables)
            table->RecordSet.Close();
        TAnalyzeTemplateDataSet::ReadData(text, again, Tables);
        return text;
    }
    TTemplateTables Tables;
    TTemplateDataSets Entries;
};

TEST_F(DataFileTest, LineBreaksOfEveryKindComeBackAsLf) {
    Read("<Data><T_XM_BASEINFO/></Data>");
    Base().Append();
    // Memo mixes CRLF, LF, CR and the {#13#10} marker. Each is written as &#xA; and read back as
    // LF.
    Base().FieldByName("Memo").SetAsString("a\r\nb\nc\rd{#13#10}e");
    Base().Post();
    TTemplateDataSets again;
    std::string text = WriteAndReread(again);
    EXPECT_NE(text.find("MEMO=\"a&#xA;b&#xA;c&#xA;d&#xA;e\""), std::string::npos) << text;
    EXPECT_EQ(Base().FieldByName("MEMO").AsString(), "a\nb\nc\nd\ne");
}

TEST_F(DataFileTest, RunsOfLineBreaksKeepTheirCount) {
    // Pairs of written and expected text: CR then CRLF gives two LF, LF then CR gives two, two
    // CRLF give two, a lone trailing CR becomes LF, and a leading LF stays.
    const std::pair<const char*, const char*> cases[] = {
        {"\r\r\n", "\n\n"}, {"\n\r", "\n\n"}, {"\r\n\r\n", "\n\n"}, {"x\r", "x\n"}, {"\ny", "\ny"},
    };
    for (const auto& [written, read] : cases) {
        // Each case starts clean: tables are closed and entries cleared, so Read builds a new
        // list.
        for (const auto& table : Tables)
            table->RecordSet.Close();
        Entries.Clear();
        Read("<Data><T_XM_BASEINFO/></Data>");
        Base().Append();
        Base().FieldByName("Memo").SetAsString(written);
        Base().Post();
        TTemplateDataSets again;
        WriteAndReread(again);
        EXPECT_EQ(Base().FieldByName("MEMO").AsString(), read) << read;
    }
}

// An empty Data root still gives one entry per defined table, named DS_ plus the table name and
// bound to the open table record set.
TEST_F(DataFileTest, EmptyRootOpensOneEntryPerTable) {
    Read("<Data></Data>");
    ASSERT_EQ(Entries.Count(), 2);
    EXPECT_EQ(Entries[0].EntryName, "DS_T_XM_BASEINFO");
    EXPECT_EQ(Entries[1].RecordSet, &Tables[1].RecordSet);
    EXPECT_TRUE(Tables[1].RecordSet.Active());
}

TEST_F(DataFileTest, TableNamesMatchWithoutCaseAndUnknownTablesStayWithoutRecordSet) {
    // The lower-case t_xm_baseinfo binds to the first table. T_OLD matches no table, so its entry
    // has neither table nor record set, and DataText skips it.
    Read("<Data><t_xm_baseinfo><r XM_YEAR=\"1\"/></t_xm_baseinfo><T_OLD><r A=\"1\"/></T_OLD></Data>");
    ASSERT_EQ(Entries.Count(), 2);
    EXPECT_EQ(Entries[0].Table, &Tables[0]);
    EXPECT_EQ(Entries[1].Table, nullptr);
    EXPECT_EQ(Entries[1].RecordSet, nullptr);
    std::string text = TSaveTemplateDefaultData::DataText("2024", Entries);
    EXPECT_NE(text.find("<t_xm_baseinfo>"), std::string::npos) << "written with the file's case";
    EXPECT_EQ(text.find("T_OLD"), std::string::npos);
}

TEST_F(DataFileTest, HiddenFieldsAreNeitherReadNorWritten) {
    // A record id of 77 and a status of 0 in the file are ignored: the id is 1 and the status
    // Inserted. Neither name appears in the output in any case.
    Read("<Data><T_XM_BASEINFO><r RecId=\"77\" UPDATESTATUS=\"0\" Memo=\"m\"/></T_XM_BASEINFO></Data>");
    EXPECT_EQ(Base().FieldByName("RecId").AsInteger(), 1);
    EXPECT_EQ(Base().UpdateStatus(), TUpdateStatus::Inserted);
    std::string text = TSaveTemplateDefaultData::DataText("2024", Entries);
    EXPECT_EQ(UpperAscii(text).find("RECID"), std::string::npos);
    EXPECT_EQ(UpperAscii(text).find("UPDATESTATUS"), std::string::npos);
}

TEST_F(DataFileTest, YearIsWrittenFromTheControlAndAttachmentsAreLeftOut) {
    Read("<Data><T_XM_BASEINFO><r XM_YEAR=\"2019\"/></T_XM_BASEINFO><T_ATTACHMENT><r NAME=\"x\"/></T_ATTACHMENT>"
         "</Data>");
    // The cursor is put on the last record. The output carries the year passed to DataText instead
    // of the stored one, which stays unchanged in the record. Attachment rows are not written but
    // stay loaded.
    Base().Last();
    std::string text = TSaveTemplateDefaultData::DataText("2024", Entries);
    EXPECT_NE(text.find("XM_YEAR=\"2024\""), std::string::npos);
    EXPECT_EQ(text.find("T_ATTACHMENT"), std::string::npos);
    EXPECT_EQ(Base().FieldByName("XM_YEAR").AsInteger(), 2019);
    EXPECT_EQ(Tables[1].RecordSet.RecordCount(), 1);
}

TEST_F(DataFileTest, WritingLeavesTheCursorWhereItWas) {
    Read("<Data><T_XM_BASEINFO><r Memo=\"1\"/><r Memo=\"2\"/><r Memo=\"3\"/></T_XM_BASEINFO></Data>");
    // The cursor sits on record 2 before writing; afterwards it must be back on 2 with controls
    // enabled.
    Base().SetRecNo(2);
    TSaveTemplateDefaultData::DataText("2024", Entries);
    EXPECT_EQ(Base().RecNo(), 2);
    EXPECT_FALSE(Base().ControlsDisabled());
}

TEST_F(DataFileTest, BadValueEndsTheRead) {
    // A non-integer in an integer column throws here, unlike in code tables, where only that value
    // is lost.
    EXPECT_THROW(Read("<Data><T_XM_BASEINFO><r XM_YEAR=\"20x9\"/></T_XM_BASEINFO></Data>"), TReadError);
}

// Writes the sample data, closes the tables, reads the file back, and compares every visible field
// by name. Entries without a record set and T_ATTACHMENT are skipped because DataText leaves them
// out. A dump of over 10000 bytes shows that real data was compared.
TEST(DataFileSampleTest, SavedProjectReadsBackWithIdenticalRecords) {
    std::filesystem::path work = test::Award3() / "project";
    auto awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "");
    TTemplateData& data = (*awards)[0];
    test::TTempFolder folder;
    TSaveTemplateDefaultData::WriteData(folder / "Data.xml", "2024", data.DataSets);
    auto dump = [](const TTemplateDataSets& entries) {
        std::string all;
        for (const auto& entry : entries) {
            if (!entry->RecordSet || UpperAscii(entry->TableName) == "T_ATTACHMENT")
                continue;
            all += entry->TableName + "\n";
            TMemDataSet& records = *entry->RecordSet;
            for (records.First(); !records.Eof(); records.Next())
                for (int f = 2; f < records.FieldCount(); ++f)
                    all += records.Fields(f).FieldName() + "=" + records.Fields(f).AsString() + "\n";
        }
        return all;
    };
    std::string before = dump(data.DataSets);
    for (const auto& table : data.Tables)
        table->RecordSet.Close();
    TTemplateDataSets again;
    TAnalyzeTemplateDataSet::ReadData(ReadFileBytes(folder / "Data.xml"), again, data.Tables);
    EXPECT_EQ(dump(again), before);
    EXPECT_GT(before.size(), 10000u);
}

// The project is loaded twice. One copy is the reference; the other has its tables closed and
// entries cleared, then is filled from the UTF-8 server answer. All field values must equal those
// of the GBK-loaded reference.
TEST(DataFileSampleTest, ServerAnswerInUtf8ReadsIntoTheSameModel) {
    std::filesystem::path work = test::Award3() / "project";
    auto dump = [](TTemplateData& data) {
        std::string all;
        for (const auto& table : data.Tables) {
            TMemDataSet& records = table->RecordSet;
            for (records.First(); !records.Eof(); records.Next())
                for (int f = 2; f < records.FieldCount(); ++f)
                    all += records.Fields(f).AsString() + "|";
        }
        return all;
    };
    auto local = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "");
    auto server = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "");
    TTemplateData& data = (*server)[0];
    for (const auto& table : data.Tables)
        table->RecordSet.Close();
    data.DataSets.Clear();
    TAnalyzeTemplateDataSet::ReadData(test::ReadSample("server/getxm.action.xml"), data.DataSets, data.Tables);
    EXPECT_EQ(dump(data), dump((*local)[0]));
    EXPECT_NE(dump(data).find(Gbk("李镕")), std::string::npos);
}

} // namespace
} // namespace vorax
