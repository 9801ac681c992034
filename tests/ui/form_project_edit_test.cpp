/*
 * Drives TForm_ProjectEdit through test::TScopedScriptedUi, whose Messages() collects each message
 * the form would show as "title|text". The tests cover the layout and read-only fields, the
 * inclusive 1990–2050 year rule, the reports for an empty year and an empty award, Enter acting as
 * OK, locked fields, and the two controls that leave without accepting. After a dialog ends,
 * Accepted() reports "Y" or "N" and Fields() returns the values the form holds.
 */
#include "base/text.h"
#include "support/scripted_ui.h"
#include "ui/form_project_edit.h"
#include "ui/support/qt_test.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace vorax {
namespace {

using test::Child;
using ::testing::ElementsAre;

// The two Chinese captions go through Gbk because the fields carry GBK bytes. Passing locked as
// true makes the number, check code and year boxes read-only.
TProjectInfoFields Sample(bool locked = false) {
    return {Gbk("科学技术奖推荐书"), Gbk("自然科学奖"), "20240100100001", "A7K3", "2024", locked};
}

class FormProjectEditTest : public ::testing::Test {
protected:
    // Shows the dialog (modeless: a refused OK must leave it open), sets the year and presses OK.
    void ConfirmWithYear(TForm_ProjectEdit& form, const char* year) {
        form.show();
        test::Type(form, QStringLiteral("edtYear"), QString::fromUtf8(year));
        test::Click(form, QStringLiteral("imgOk"));
    }

    // Gtest builds a new fixture for each test, so every test gets its own scripted port and its
    // own message list.
    test::TScopedScriptedUi Port;
};

TEST_F(FormProjectEditTest, ShowsTheProjectWithTemplateAndAwardReadOnly) {
    TForm_ProjectEdit form(Sample());
    form.show();
    EXPECT_EQ(form.size(), QSize(309, 255));
    EXPECT_EQ(form.Title(), QStringLiteral("设置项目信息："));
    EXPECT_EQ(Child<QLineEdit>(form, QStringLiteral("edtTemplateName"))->text(), QStringLiteral("科学技术奖推荐书"));
    EXPECT_TRUE(Child<QLineEdit>(form, QStringLiteral("edtTemplateName"))->isReadOnly());
    EXPECT_TRUE(Child<QLineEdit>(form, QStringLiteral("edtAward"))->isReadOnly());
    EXPECT_FALSE(Child<QLineEdit>(form, QStringLiteral("edtYear"))->isReadOnly());
}

struct TYearCase {
    const char* Year;
    bool Accepted;
};

class ProjectYearTest : public FormProjectEditTest, public ::testing::WithParamInterface<TYearCase> {};

// Both bounds are inclusive: 1990 and 2050 pass, while 1989 and 2051 are refused. The year is
// trimmed before the check, so " 2024 " is accepted and stored as "2024". Letters and a minus sign
// are refused with the same message.
TEST_P(ProjectYearTest, YearMustLieFrom1990To2050) {
    TForm_ProjectEdit form(Sample());
    ConfirmWithYear(form, GetParam().Year);
    if (GetParam().Accepted) {
        EXPECT_EQ(form.Accepted(), "Y");
        EXPECT_FALSE(form.isVisible());
        // A trimmed input is what an accepted form must hand back.
        EXPECT_EQ(form.Fields().Year, Trim(GetParam().Year));
        EXPECT_TRUE(Port.Messages().empty());
    } else {
        EXPECT_EQ(form.Accepted(), "N");
        EXPECT_TRUE(form.isVisible());
        EXPECT_THAT(Port.Messages(), ElementsAre("提示|项目年份填写不正确！"));
    }
}

INSTANTIATE_TEST_SUITE_P(Years, ProjectYearTest,
                         ::testing::Values(TYearCase{"1990", true}, TYearCase{"2050", true}, TYearCase{" 2024 ", true},
                                           TYearCase{"1989", false}, TYearCase{"2051", false}, TYearCase{"20x4", false},
                                           TYearCase{"-2000", false}));

// Both empty checks report before the refusal, so one OK produces two messages, the year first and
// then the award.
TEST_F(FormProjectEditTest, EmptyYearAndEmptyAwardAreBothReportedAndTheDialogStaysOpen) {
    TProjectInfoFields fields = Sample();
    fields.AwardCaption.clear();
    TForm_ProjectEdit form(fields);
    ConfirmWithYear(form, "");
    EXPECT_THAT(Port.Messages(), ElementsAre("提示|项目年份不能为空！", "提示|奖种不能为空！"));
    EXPECT_EQ(form.Accepted(), "N");
    EXPECT_TRUE(form.isVisible());

    // A refused OK changes nothing: the caller's values stay as they came in.
    EXPECT_EQ(form.Fields().Year, "2024");
}

// ExecWhile runs the dialog modally and executes the lambda inside it. Return must end the dialog
// with Accepted, just as OK does. The typed number's trailing space is dropped, and the untouched
// template name comes back as it went in.
TEST_F(FormProjectEditTest, EnterActsAsOkAndTakesTheEditedFields) {
    TForm_ProjectEdit form(Sample());
    const int result = test::ExecWhile(form, [](QDialog& dialog) {
        test::Type(dialog, QStringLiteral("edtAskNo"), QStringLiteral("20240200200002 "));
        test::Type(dialog, QStringLiteral("edtCheckCode"), QStringLiteral("Q9Z1"));
        test::Type(dialog, QStringLiteral("edtYear"), QStringLiteral("2025"));
        test::PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form.Accepted(), "Y");
    const TProjectInfoFields out = form.Fields();
    EXPECT_EQ(out.ProjectNumber, "20240200200002");
    EXPECT_EQ(out.CheckCode, "Q9Z1");
    EXPECT_EQ(out.Year, "2025");
    EXPECT_EQ(out.TemplateName, Sample().TemplateName);
}

// The year 1800 lies outside the allowed range, yet OK accepts with no message. A locked form
// therefore skips the year check, and typing into its read-only boxes changes none of the values.
TEST_F(FormProjectEditTest, LockedFieldsCannotChangeAndOkAcceptsAsTheyAre) {
    TProjectInfoFields fields = Sample(true);
    fields.Year = "1800";
    TForm_ProjectEdit form(fields);
    form.show();
    for (const char* name : {"edtAskNo", "edtCheckCode", "edtYear"}) {
        EXPECT_TRUE(Child<QLineEdit>(form, QString::fromUtf8(name))->isReadOnly()) << name;
        test::Type(form, QString::fromUtf8(name), QStringLiteral("2000"));
    }
    test::Click(form, QStringLiteral("imgOk"));
    EXPECT_EQ(form.Accepted(), "Y");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Port.Messages().empty());
    EXPECT_EQ(form.Fields().Year, "1800");
    EXPECT_EQ(form.Fields().ProjectNumber, fields.ProjectNumber);
}

class ProjectEditLeaveTest : public FormProjectEditTest, public ::testing::WithParamInterface<const char*> {};

// Both the cancel image and the close button end exec with Rejected and leave Accepted() at "N".
TEST_P(ProjectEditLeaveTest, CancelAndCloseDoNotAccept) {
    TForm_ProjectEdit form(Sample());
    const int result =
        test::ExecWhile(form, [](QDialog& dialog) { test::Click(dialog, QString::fromUtf8(GetParam())); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(form.Accepted(), "N");
}

INSTANTIATE_TEST_SUITE_P(Controls, ProjectEditLeaveTest, ::testing::Values("imgCancel", "BtnClose"));

} // namespace
} // namespace vorax
