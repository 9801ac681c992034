/*
 * Tests reading code tables from GB2312 XML through TAnalyzeTemplateCode::ReadCodes. Column
 * definitions become fields of an in-memory record set, and the rows under Datas fill it. Each
 * test builds one Code element with ReadOne, then checks the parsed columns and the rows flattened
 * by Rows. The cases cover attribute name matching, bad values, element order, hidden fields,
 * trimming, size rules, and how elements under the root are taken as code tables.
 */
#include "model/analyze_template_code.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

// Shared columns: CODE as text with no size, NAME as text with Size 5, and RANK as integer with
// Size 4 and Precision 0. The type names go through Gbk so that they match the GB2312 encoding of
// the document.
const std::string kColumns = "<Columns><C ColumnName=\"CODE\" DataType=\"" + Gbk("文本") +
                             "\"/><C ColumnName=\"NAME\" DataType=\"" + Gbk("文本") +
                             "\" Size=\"5\"/><C ColumnName=\"RANK\" DataType=\"" + Gbk("整型") +
                             "\" Size=\"4\" Precision=\"0\"/></Columns>";

// Wraps the children in one Code element named K under a CodeData root and reads it. It returns
// the last entry of codes, so the result is right even when the same list already holds tables
// from earlier reads.
TTemplateCode& ReadOne(const std::string& children, TTemplateCodes& codes) {
    TAnalyzeTemplateCode::ReadCodes(Gb2312Xml("<CodeData><Code CodeName=\"K\">" + children + "</Code></CodeData>"),
                                    codes);
    return codes[codes.Count() - 1];
}

// Joins each record's field values, each ending in '|'. It starts at field 2, so the two fields
// before the columns are left out; with three columns FieldCount is 5.
std::vector<std::string> Rows(TMemDataSet& records) {
    std::vector<std::string> rows;
    for (records.First(); !records.Eof(); records.Next()) {
        std::string row;
        for (int f = 2; f < records.FieldCount(); ++f)
            row += records.Fields(f).AsString() + "|";
        rows.push_back(row);
    }
    return rows;
}

TEST(AnalyzeTemplateCodeTest, CodesLoadFieldByField) {
    TTemplateCodes codes;
    // The second row spells code in lower case and adds an unknown NOSUCH attribute. The third row
    // gives RANK a non-integer value and NAME a 1200-byte value.
    TTemplateCode& code = ReadOne(kColumns +
                                      "<Datas>"
                                      "<D CODE=\"01\" NAME=\"a\" RANK=\"1\"/>"
                                      "<D code=\"02\" NOSUCH=\"x\" RANK=\"2\"/>"
                                      "<D CODE=\"03\" RANK=\"three\" NAME=\"" +
                                      std::string(1200, 'n') +
                                      "\"/>"
                                      "</Datas>",
                                  codes);
    // Row 3 traced: the 1200 'n' characters come back as 1000, and "three" leaves RANK empty while
    // CODE keeps 01's sibling value 03.
    EXPECT_EQ(Rows(code.RecordSet),
              (std::vector<std::string>{"01|a|1|", "02||2|", "03|" + std::string(1000, 'n') + "||"}))
        << "names match without case; an unknown name or a bad value loses only that value; a text column of a "
           "code table holds 1000 bytes whatever its Size";
    // The text column NAME reads Size as 0 although the file says 5, while the integer column RANK
    // keeps its 4.
    EXPECT_EQ(code.Columns[1].Size, 0);
    EXPECT_EQ(code.Columns[2].Size, 4);
}

TEST(AnalyzeTemplateCodeTest, DatasBeforeColumnsGiveEmptyRecords) {
    TTemplateCodes codes;
    // Datas comes before Columns here. Both rows are still created, but every value is empty; the
    // three empty slots show that the fields exist afterwards.
    TTemplateCode& code = ReadOne("<Datas><D CODE=\"01\" NAME=\"a\"/><D CODE=\"02\"/></Datas>" + kColumns, codes);
    EXPECT_TRUE(code.RecordSet.Active());
    EXPECT_EQ(Rows(code.RecordSet), (std::vector<std::string>{"|||", "|||"}));
}

TEST(AnalyzeTemplateCodeTest, WithoutDatasTheRecordSetStaysClosed) {
    TTemplateCodes codes;
    // A lower-case datas element is not taken as Datas, so no rows load. The record set still has
    // 5 fields: the 3 columns plus the 2 leading ones.
    TTemplateCode& code = ReadOne(kColumns + "<datas><D CODE=\"01\"/></datas>", codes);
    EXPECT_FALSE(code.RecordSet.Active()) << "child names are compared with their case";
    EXPECT_EQ(code.RecordSet.FieldCount(), 5);
}

TEST(AnalyzeTemplateCodeTest, HiddenFieldsInTheFileDoNotTouchRecordIds) {
    TTemplateCodes codes;
    // Both rows give a record id of 7 and a status, spelled in different cases. Ids are still
    // numbered 1 and 2 in load order, and the status stays Inserted.
    TMemDataSet& records = ReadOne(kColumns + "<Datas><D CODE=\"01\" RecId=\"7\" UPDATESTATUS=\"0\"/>"
                                              "<D CODE=\"02\" RECID=\"7\" UpdateStatus=\"2\"/></Datas>",
                                   codes)
                               .RecordSet;
    records.First();
    EXPECT_EQ(records.FieldByName("RecId").AsInteger(), 1);
    EXPECT_EQ(records.UpdateStatus(), TUpdateStatus::Inserted);
    records.Next();
    EXPECT_EQ(records.FieldByName("RecId").AsInteger(), 2);
    // A bookmark taken on record 2 and restored after moving to record 1 must land on the row
    // whose CODE is 02.
    std::optional<TBookmark> second = records.GetBookmark();
    records.First();
    ASSERT_TRUE(second && records.GotoBookmark(*second));
    EXPECT_EQ(records.FieldByName("CODE").AsString(), "02");
}

TEST(AnalyzeTemplateCodeTest, ColumnsAreTrimmedAndNumericOnesNeedSizes) {
    TTemplateCodes codes;
    // Name, Chinese name and type are padded with spaces and come back trimmed, and the Integer
    // field is still created from the padded type.
    TTemplateCode& code = ReadOne(
        "<Columns><C ColumnName=\" N \" ColumnCNName=\" x \" DataType=\" " + Gbk("整型") + " \"/></Columns>", codes);
    EXPECT_EQ(code.Columns[0].ColumnName, "N");
    EXPECT_EQ(code.Columns[0].ColumnCNName, "x");
    EXPECT_EQ(code.Columns[0].DataType, Gbk("整型"));
    EXPECT_EQ(code.Columns[0].Size, 0) << "sizes are read only when the type is written without blanks";
    ASSERT_NE(code.RecordSet.FindField("N"), nullptr);
    EXPECT_EQ(code.RecordSet.FindField("N")->DataType(), TFieldType::Integer);

    // Each attribute set must make the read throw TReadError: an integer column with Precision but
    // no Size, a float column with an empty Precision, and a float column whose Size is not a
    // whole number.
    const std::string bad[] = {
        "DataType=\"" + Gbk("整型") + "\" Precision=\"0\"",
        "DataType=\"" + Gbk("浮点型") + "\" Size=\"8\" Precision=\"\"",
        "DataType=\"" + Gbk("浮点型") + "\" Size=\"8.0\" Precision=\"2\"",
    };
    for (const std::string& attributes : bad)
        EXPECT_THROW(ReadOne("<Columns><C ColumnName=\"N\" " + attributes + "/></Columns>", codes), TReadError)
            << attributes;
}

TEST(AnalyzeTemplateCodeTest, EveryCodeTableElementIsOneCodeTable) {
    TTemplateCodes codes;
    // Root and child element names are arbitrary, and each child of the root becomes one code
    // table. CodeName keeps its spaces, DataSetName is copied, and Find("B") must reach the second
    // table, whose element is B and whose CodeName is b.
    TAnalyzeTemplateCode::ReadCodes(Gb2312Xml("<X><A CodeName=\" a \" DataSetName=\"DS_A\"/><B CodeName=\"b\"/></X>"),
                                    codes);
    ASSERT_EQ(codes.Count(), 2);
    EXPECT_EQ(codes[0].CodeName, " a ");
    EXPECT_EQ(codes[0].DataSetName, "DS_A");
    EXPECT_EQ(codes.Find("B"), &codes[1]);
}

} // namespace
} // namespace vorax
