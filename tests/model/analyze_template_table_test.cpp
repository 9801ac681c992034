/*
 * Checks how template table definitions are read from GB2312 XML into a TTemplateTables list. Each
 * table element's attributes are copied onto a table, and its first child's children become
 * columns. A column gets a field in the table's in-memory record set only when its DataType
 * matches one of four known type names exactly. ReadOne wraps a fragment in a DataTable root and
 * hands back the newest table, so one list can gather tables over several calls. Malformed
 * structure or numbers end the read with TReadError.
 */
#include "model/analyze_template_table.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

// ReadTables appends to the list it is given, so the last entry is the table just read. The
// reference stays valid only while that list lives and is not changed again.
TTemplateTable& ReadOne(const std::string& table, TTemplateTables& tables) {
    TAnalyzeTemplateTable::ReadTables(Gb2312Xml("<DataTable>" + table + "</DataTable>"), tables);
    return tables[tables.Count() - 1];
}

// Attributes is placed after ColumnName="F". MakesField says whether field F must exist. FieldSize
// is the field's expected size, and Size and Precision are the expected values on the column
// definition.
struct TColumnCase {
    const char* Name;
    std::string Attributes;
    bool MakesField;
    TFieldType Type;
    int FieldSize;
    int Size;
    int Precision;
};

class ColumnTest : public ::testing::TestWithParam<TColumnCase> {};

TEST_P(ColumnTest, FieldAndDefinitionFollowTheColumn) {
    const TColumnCase& c = GetParam();
    TTemplateTables tables;
    TTemplateTable& table = ReadOne("<T TableName=\"A\"><L><C ColumnName=\"F\" " + c.Attributes + "/></L></T>", tables);
    ASSERT_EQ(table.Columns.Count(), 1) << "the column is listed whether or not it makes a field";
    EXPECT_EQ(table.Columns[0].Size, c.Size);
    EXPECT_EQ(table.Columns[0].Precision, c.Precision);
    // FindField gives null when no field of that name was made.
    TMemField* field = table.RecordSet.FindField("F");
    ASSERT_EQ(field != nullptr, c.MakesField);
    if (!field)
        return;
    // Type and FieldSize are checked only when a field exists; for the field-less cases they are
    // placeholders.
    EXPECT_EQ(field->DataType(), c.Type);
    EXPECT_EQ(field->Size(), c.FieldSize);
}

// A missing or empty Size gives 1000 and a missing Precision gives 3, as the first two text cases
// show. Non-text fields report size 0 while the column keeps its Size. A VARCHAR column and a type
// name with one leading space still get columns but no field, because the type is compared
// exactly.
INSTANTIATE_TEST_SUITE_P(
    DataTable, ColumnTest,
    ::testing::Values(
        TColumnCase{"TextWithoutSize", "DataType=\"" + Gbk("文本") + "\"", true, TFieldType::Text, 1000, 1000, 3},
        TColumnCase{"TextWithEmptySize", "DataType=\"" + Gbk("文本") + "\" Size=\"\" Precision=\"\"", true,
                    TFieldType::Text, 1000, 1000, 3},
        TColumnCase{"TextWithSize", "DataType=\"" + Gbk("文本") + "\" Size=\"20\"", true, TFieldType::Text, 20, 20, 3},
        TColumnCase{"Integer", "DataType=\"" + Gbk("整型") + "\" Size=\"4\" Precision=\"0\"", true, TFieldType::Integer,
                    0, 4, 0},
        TColumnCase{"Float", "DataType=\"" + Gbk("浮点型") + "\" Size=\"12\" Precision=\"2\"", true, TFieldType::Float,
                    0, 12, 2},
        TColumnCase{"Date", "DataType=\"" + Gbk("日期型") + "\"", true, TFieldType::Date, 0, 1000, 3},
        TColumnCase{"Varchar", "DataType=\"VARCHAR\" Size=\"20\"", false, TFieldType::Text, 0, 20, 3},
        TColumnCase{"TypeComparedExactly", "DataType=\" " + Gbk("文本") + "\"", false, TFieldType::Text, 0, 1000, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

// Attributes are stored as written: spaces in TableName stay, and the unknown Other attribute is
// ignored.
TEST(AnalyzeTemplateTableTest, TableAttributesAreTakenAsWritten) {
    TTemplateTables tables;
    TTemplateTable& table = ReadOne("<T TableName=\" T_XM \" TableCNName=\"" + Gbk("项目") +
                                        "\" DataSetName=\"DS_T_XM\" IsCheck=\"Y\" TableID=\"12\" Other=\"x\"><L/></T>",
                                    tables);
    EXPECT_EQ(table.TableName, " T_XM ");
    EXPECT_EQ(table.TableCNName, Gbk("项目"));
    EXPECT_EQ(table.DataSetName, "DS_T_XM");
    EXPECT_EQ(table.IsCheck, "Y");
    EXPECT_EQ(table.TableID, 12);
    // An empty TableID reads as 0. The second read appends to the same list, which is why the
    // count becomes 2.
    EXPECT_EQ(ReadOne("<T TableName=\"B\" TableID=\"\"><L/></T>", tables).TableID, 0);
    EXPECT_EQ(tables.Count(), 2);
}

TEST(AnalyzeTemplateTableTest, FirstChildIsTheColumnListWhateverItsName) {
    // A row list ahead of the columns is taken for the columns: its rows become nameless
    // columns without fields, and the real column list is ignored.
    TTemplateTables tables;
    TTemplateTable& table = ReadOne("<T TableName=\"A\"><Datas><R X=\"1\"/><R X=\"2\"/></Datas><Columns><C "
                                    "ColumnName=\"F\" DataType=\"" +
                                        Gbk("文本") + "\"/></Columns></T>",
                                    tables);
    // Each R row of the Datas element was treated as a column definition.
    EXPECT_EQ(table.Columns.Count(), 2);
    EXPECT_EQ(table.Columns[0].ColumnName, "");
    EXPECT_EQ(table.RecordSet.FieldCount(), 2) << "only RecId and UpdateStatus";
    EXPECT_EQ(table.RecordSet.FindField("F"), nullptr);
}

// The cases are: a table with no children, a table with only text, a TableID that is not an
// integer, a Size that is not an integer, and a fractional Precision. Each one must throw rather
// than produce a partial table.
TEST(AnalyzeTemplateTableTest, StructuralErrorsEndTheRead) {
    const std::string cases[] = {
        "<T TableName=\"A\"/>",
        "<T TableName=\"A\">text only</T>",
        "<T TableName=\"A\" TableID=\"1x\"><L/></T>",
        "<T TableName=\"A\"><L><C ColumnName=\"F\" DataType=\"" + Gbk("文本") + "\" Size=\"big\"/></L></T>",
        "<T TableName=\"A\"><L><C ColumnName=\"F\" Precision=\"2.5\"/></L></T>",
    };
    // A fresh list for each case keeps an earlier failure from leaving tables behind for the next.
    for (const std::string& table : cases) {
        TTemplateTables tables;
        EXPECT_THROW(ReadOne(table, tables), TReadError) << table;
    }
}

// With no Size the text field defaults to 1000, so posting 1200 characters keeps only the first
// 1000.
TEST(AnalyzeTemplateTableTest, LongTextIsCutToTheColumnSize) {
    TTemplateTables tables;
    TMemDataSet& records =
        ReadOne("<T TableName=\"A\"><L><C ColumnName=\"F\" DataType=\"" + Gbk("文本") + "\"/></L></T>", tables)
            .RecordSet;
    // The record set is opened before Append, and the value only counts once Post has stored it.
    records.Open();
    records.Append();
    records.FieldByName("F").SetAsString(std::string(1200, 'x'));
    records.Post();
    EXPECT_EQ(records.FieldByName("F").AsString().size(), 1000u);
}

} // namespace
} // namespace vorax
