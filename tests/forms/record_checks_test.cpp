// Save-time checks of records through the rules of a band.
#include "forms/record_checks.h"

#include <gtest/gtest.h>

#include "base/memdata.h"
#include "base/text.h"
#include "forms/data_col.h"
#include "forms_test_util.h"
#include "model/template_table.h"

namespace vorax {
namespace {

class RecordChecksTest : public ::testing::Test {
protected:
    // Builds one rule for table "T_P" with GBK names and check kind; a required rule gets IsNull
    // "Y". Only an attached rule gets BoundName "db"+column, and the test of the required column
    // shows that an unbound rule is never reported.
    TDataCol& Rule(const char* column, const char* cnName, const char* check, bool required, bool attached) {
        TTemplateTableColumn definition;
        definition.ColumnName = column;
        definition.ColumnCNName = Gbk(cnName);
        definition.SaveDataCheck = Gbk(check);
        definition.IsNull = required ? "Y" : "N";
        TDataCol& rule = Rules.Add(std::make_unique<TDataCol>(definition, "T_P", nullptr));
        if (attached)
            rule.BoundName = std::string("db") + column;
        return rule;
    }
    // Adds and posts one record with the given fields set in GBK; fields not listed are left
    // unset.
    void Append(std::initializer_list<std::pair<const char*, const char*>> values) {
        Records->Append();
        for (const auto& [field, value] : values)
            Records->FieldByName(field).SetAsString(Gbk(value));
        Records->Post();
    }
    TDataCols Rules;
    std::unique_ptr<TMemDataSet> Records = test::TextRecordSet({"P_NAME", "P_ID", "P_TEL", "P_MAIL", "P_UNIT"});
};

TEST_F(RecordChecksTest, FindingsComeInColumnOrderWithLfCrLineEnds) {
    Rule("P_NAME", "姓名", "", true, true);
    Rule("P_ID", "身份证号", "身份证类型", true, true);
    Rule("P_TEL", "办公电话", "电话类型", false, true);
    Rule("P_MAIL", "电子邮箱", "邮件类型", false, true);
    // P_NAME is unset, the ID has a wrong check digit, the phone contains "转" and the mail has no
    // "@". One finding per rule comes back, in the order the rules were added, each ending "\n\r".
    Append({{"P_ID", "110105200002291236"}, {"P_TEL", "0571-8800转1"}, {"P_MAIL", "a.example.com"}});
    EXPECT_EQ(Utf8(CheckRecord(Rules, *Records)), "姓名 不能为空\n\r"
                                                  "身份证号 身份证号码无效:校验位(第18位)错:(110105200002291236)\n\r"
                                                  "办公电话 填写格式不正确\n\r"
                                                  "电子邮箱 邮件地址不正确\n\r");
}

// Only an 18-character number is checked; shorter ones pass.
TEST_F(RecordChecksTest, IdNumbersOfOtherLengthsPass) {
    Rule("P_ID", "身份证号", "身份证类型", false, true);
    // Lengths 15, 17 and 0 all pass; each pass appends one more record before checking.
    for (const char* number : {"110105200002291", "11010520000229123", ""}) {
        Append({{"P_ID", number}});
        EXPECT_EQ(CheckRecord(Rules, *Records), "") << number;
    }
}

TEST_F(RecordChecksTest, RequiredColumnWithoutControlIsNeverReported) {
    Rule("P_UNIT", "完成单位", "", true, false);
    Append({});
    // The column is required and empty but has no BoundName, so it is skipped.
    EXPECT_EQ(CheckRecord(Rules, *Records), "");
    // Binding the same rule afterwards is enough for the empty value to be reported.
    Rules[0].BoundName = "dbP_UNIT";
    EXPECT_EQ(Utf8(CheckRecord(Rules, *Records)), "完成单位 不能为空\n\r");
}

TEST_F(RecordChecksTest, AllRecordsAreNumberedFromOne) {
    Rule("P_NAME", "姓名", "", true, true);
    Append({{"P_NAME", "甲"}});
    Append({});
    Append({{"P_NAME", "丙"}});
    // Each failing record is headed "第N条记录：\r\n", counting from 1 over all records; only record 2
    // lacks a name. The walk leaves the cursor at Eof.
    EXPECT_EQ(Utf8(CheckAllRecords(Rules, *Records)), "第2条记录：\r\n姓名 不能为空\n\r");
    EXPECT_TRUE(Records->Eof());
}

TEST_F(RecordChecksTest, OneRecordIsNotCheckedAsAll) {
    Rule("P_NAME", "姓名", "", true, true);
    Append({});
    // With only one record, CheckAllRecords returns "" while CheckRecord still reports, so a
    // single record is checked only through CheckRecord.
    EXPECT_EQ(CheckAllRecords(Rules, *Records), "");
    EXPECT_NE(CheckRecord(Rules, *Records), "");
}

} // namespace
} // namespace vorax
