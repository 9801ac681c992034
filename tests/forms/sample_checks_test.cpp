// The save-time checks of the independent sample's records, with rules attached from the definitions alone.
#include <gtest/gtest.h>

#include "base/text.h"
#include "forms/data_col_band.h"
#include "forms_test_util.h"
#include "support/test_env.h"

namespace vorax {
namespace {

class SampleChecksTest : public ::testing::Test {
protected:
    std::string CheckAll(const char* formName) {
        TTemplateData& data = (*Awards)[0];
        const TTemplateForm& form = *data.Forms.Find(formName);
        TTemplateDataSet& entry = *data.DataSets.Find(form.TableName);
        Band.SetDataSet(test::FormRecordSet(data, form));
        Band.BindColumns(data, form.TableName, entry);
        Band.AttachDefinitions(form);
        return Utf8(Band.CheckAllRecords());
    }
    std::unique_ptr<TTemplateAWards> Awards = test::LoadSampleProject(test::SharedSamples() / "award3" / "project");
    TDataColBand Band;
};

// The sample's deliberate faults: records 3, 4 and 5 of the contributors, nothing else.
TEST_F(SampleChecksTest, ContributorsReportTheThreeDeliberateFaults) {
    EXPECT_EQ(CheckAll("T_XM_PERSON"),
              "第3条记录：\r\n电子邮箱 邮件地址不正确\n\r"
              "第4条记录：\r\n身份证号 身份证号码无效:校验位(第18位)错:(320106198805210373)\n\r"
              "第5条记录：\r\n办公电话 填写格式不正确\n\r");
}

// YY_UNIT is required but only a grid column shows it: never reported.
TEST_F(SampleChecksTest, GridOnlyFormReportsNothing) {
    EXPECT_EQ(CheckAll("T_XM_APPLY"), "");
    EXPECT_FALSE(Band.Rules().FindByColumn("YY_UNIT")->Attached());
    EXPECT_TRUE(Band.Rules().FindByColumn("YY_UNIT")->Required);
}

} // namespace
} // namespace vorax
