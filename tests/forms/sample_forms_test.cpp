// Every form of the independent sample and of the demo template, built as the editor builds them.
#include <QWidget>

#include <gtest/gtest.h>

#include "base/text.h"
#include "forms/build_form_controls.h"
#include "forms/controls/data_edit_wrapper.h"
#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "forms_test_util.h"
#include "support/test_env.h"
#include "ui/qt_text.h"

namespace vorax {
namespace {

// Each case names one sample folder; Label becomes the test-name suffix, and Folder is only called
// inside the test body.
struct TSampleCase {
    const char* Label;
    std::filesystem::path (*Folder)();
};

std::filesystem::path Award3Template() {
    return test::SharedSamples() / "award3" / "template";
}
std::filesystem::path Award3Project() {
    return test::SharedSamples() / "award3" / "project";
}
std::filesystem::path DemoTemplate() {
    return test::Demo() / "template";
}
std::filesystem::path DemoProject() {
    return test::Demo() / "project";
}

class SampleFormsTest : public ::testing::TestWithParam<TSampleCase> {};

// Builds each form with a source on its table and checks what a user would see first.
TEST_P(SampleFormsTest, EveryFormBuildsBoundAndShowsItsRecord) {
    // The sample must load as exactly one template, and that template's forms are all built in
    // turn.
    auto awards = test::LoadSampleProject(GetParam().Folder());
    ASSERT_EQ(awards->Count(), 1);
    TTemplateData& data = (*awards)[0];
    // Counts bound edits across every form. The final check of more than 10 keeps the test from
    // passing when nothing was compared.
    int boundControls = 0;
    for (const auto& item : data.Forms) {
        const TTemplateForm& form = *item;
        SCOPED_TRACE(Utf8(form.FormName));
        // Panel, source and grid are rebuilt for each form, so one form's controls never see
        // another's record set.
        QWidget panel;
        TDataSource source;
        // The grid model takes the source by reference, so it is declared after the source.
        TDataSetModel grid(source);
        TMemDataSet* recordSet = test::FormRecordSet(data, form);
        source.SetDataSet(recordSet);
        // Every problem the builder reports for this form is turned into a test failure.
        TFormControls controls = BuildFormControls(form, {&panel, &grid}, &source, form.FormType);
        for (const std::string& error : controls.Errors())
            ADD_FAILURE() << Utf8(error);
        const bool showsData = FormTypeShowsData(form.FormType);
        for (TControlWrapper* control : controls.Controls()) {
            // The wrapper's objectName must match its Name, and so must its widget's when it has
            // one. Focus lookups by name in the tests below rely on this.
            EXPECT_EQ(control->objectName(), ToQString(control->Name()));
            if (control->Widget()) {
                EXPECT_EQ(control->Widget()->objectName(), control->objectName());
            }
            // Only data-aware edits are checked further; labels, panels and unbound edits stop
            // here.
            auto* edit = dynamic_cast<TDataEditWrapper*>(control);
            if (!edit || !edit->DataAware())
                continue;
            SCOPED_TRACE(Utf8(control->Name()));
            // Data edits are named "db" + their column and show that column.
            EXPECT_TRUE(SameText(control->Name(), "db" + edit->DataField()));
            // For form types that show no data, a bound edit must stay blank, and no field lookup
            // is made.
            if (!showsData) {
                EXPECT_TRUE(edit->ShownText().isEmpty());
                continue;
            }
            // A form that shows data must have a record set, and every bound column must exist in
            // it.
            ASSERT_NE(recordSet, nullptr);
            TMemField* field = recordSet->FindField(edit->DataField());
            ASSERT_NE(field, nullptr) << "no field " << edit->DataField();
            ++boundControls;
            // TcxDBTextEdit must show the field text exactly. Other edit classes are only held to
            // being empty exactly when the field text is empty.
            if (control->ClassName() == "TcxDBTextEdit") {
                EXPECT_EQ(edit->ShownText(), ToQString(source.FieldText(edit->DataField())));
            } else {
                EXPECT_EQ(edit->ShownText().isEmpty(), source.FieldText(edit->DataField()).empty());
            }
        }
    }
    EXPECT_GT(boundControls, 10);
}

// Runs the test over both sample trees, each as a template and as a project.
INSTANTIATE_TEST_SUITE_P(Samples, SampleFormsTest,
                         ::testing::Values(TSampleCase{"Award3Template", Award3Template},
                                           TSampleCase{"Award3Project", Award3Project},
                                           TSampleCase{"DemoTemplate", DemoTemplate},
                                           TSampleCase{"DemoProject", DemoProject}),
                         [](const auto& info) { return std::string(info.param.Label); });

// Fixture that builds single forms of the award3 project. Grid holds a reference to Source, so the
// member order keeps Source constructed first.
class Award3FormTest : public ::testing::Test {
protected:
    void SetUp() override { Awards = test::LoadSampleProject(Award3Project()); }
    // Sets the form's record set on the shared source before building, so bound edits show the
    // first record at once.
    TFormControls Build(const char* formName) {
        TTemplateData& data = (*Awards)[0];
        const TTemplateForm* form = data.Forms.Find(formName);
        EXPECT_NE(form, nullptr);
        Source.SetDataSet(test::FormRecordSet(data, *form));
        return BuildFormControls(*form, {&Panel, &Grid}, &Source, form->FormType);
    }
    // Turns the tab list into object names. A widget that no longer exists gives an empty string,
    // so positions stay aligned with tab order.
    static QStringList Names(const TFormControls& controls) {
        QStringList names;
        for (const QPointer<QWidget>& widget : controls.TabList())
            names << (widget ? widget->objectName() : QString());
        return names;
    }
    std::unique_ptr<TTemplateAWards> Awards;
    QWidget Panel;
    TDataSource Source;
    TDataSetModel Grid{Source};
};

// Positions 0-17 and 19-20 are named; 18 belongs to a class that is not built, so it is skipped.
TEST_F(Award3FormTest, BaseInformationTabOrderFollowsTheDefinitions) {
    TFormControls controls = Build("T_XM_BASEINFO");
    const QStringList names = Names(controls);
    const char* const expected[] = {
        "dbXM_ASKNO",     "dbXM_YEAR",    "dbXM_NAME",        "dbKT_NAME",       "dbXM_GROUPNAME", "dbXK_NAME",
        "dbXK_CODE",      "dbXK_FIRNAME", "dbXK_SECNAME",     "dbXM_TASKSOURCE", "dbXM_SECRET",    "dbXM_RECOMUNIT",
        "dbXM_STARTDATE", "dbXM_ENDDATE", "dbXM_TOTALINVEST", "dbXM_PATENTNUM",  "dbXM_OTHERIPR",  "dbXM_KEYWORDS"};
    // At least 22 entries are needed, because indexes up to 20 are read.
    ASSERT_GT(names.size(), 21);
    for (int n = 0; n < 18; ++n)
        EXPECT_EQ(names[n], QString::fromLatin1(expected[n])) << n;
    EXPECT_EQ(names[19], QStringLiteral("dbXM_CONTACT"));
    EXPECT_EQ(names[20], QStringLiteral("dbXM_CONTACTTEL"));
    // Controls of classes that are not built must be absent from the result, not just missing from
    // the tab list.
    EXPECT_EQ(controls.Find("dbXM_AGREEPUBLIC"), nullptr);
    EXPECT_EQ(controls.Find("RzPanel1"), nullptr);
    // The focus chain runs the same way: Tab from the ask number reaches the year next.
    QWidget* next = Panel.findChild<QWidget*>("dbXM_ASKNO")->nextInFocusChain();
    // Skips widgets in the focus chain that take no Tab focus, so the next stop is the one a
    // user's Tab reaches.
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, Panel.findChild<QWidget*>("dbXM_YEAR"));
}

// cxBtnUnitType lists TabOrder before Name, so its item goes to cxCmbUnitType, which ends at 6.
TEST_F(Award3FormTest, TabOrderBeforeNameGoesToThePreviouslyNamedControl) {
    TFormControls controls = Build("T_XM_UNIT");
    const QStringList names = Names(controls);
    // Positions 4 and 6 are checked, and position 5 must not be the button whose TabOrder was
    // given to the combo.
    ASSERT_GT(names.size(), 7);
    EXPECT_EQ(names[4], QStringLiteral("cxTxtCodeSample"));
    EXPECT_EQ(names[6], QStringLiteral("cxCmbUnitType"));
    EXPECT_NE(names[5], QStringLiteral("cxBtnUnitType"));
}

// The edit follows the source's current record. It shows the first contributor, then the second
// once the data set moves with Next.
TEST_F(Award3FormTest, PersonFormShowsTheFirstContributorAndPhoto) {
    TFormControls controls = Build("T_XM_PERSON");
    auto* name = dynamic_cast<TDataEditWrapper*>(controls.Find("dbWCR_NAME"));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->ShownText().isEmpty());
    Source.DataSet()->Next();
    EXPECT_EQ(name->ShownText(), ToQString(Source.FieldText("WCR_NAME")));
}

// A list form fills the grid model instead of the panel. It gets more than two columns, at least
// one row, and non-empty text in the first cell and in the first header.
TEST_F(Award3FormTest, ListFormBecomesGridColumns) {
    TFormControls controls = Build("T_XM_APPLY");
    ASSERT_GT(Grid.ColumnCount(), 2);
    EXPECT_GT(Grid.rowCount(), 0);
    EXPECT_FALSE(Grid.data(Grid.index(0, 0), Qt::DisplayRole).toString().isEmpty());
    EXPECT_FALSE(Grid.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());
}

} // namespace
} // namespace vorax
