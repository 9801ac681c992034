// Building controls from small definitions: properties, tab order, binding by form type.
#include "forms/build_form_controls.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "base/text.h"
#include "forms/controls/data_edit_wrapper.h"
#include "forms/data_source.h"
#include "forms/property_converters.h"
#include "forms_test_util.h"

namespace vorax {
namespace {

// Collects control definitions into Form and builds them onto Panel, with data-bound edits wired
// to Source.
class BuildFormControlsTest : public ::testing::Test {
protected:
    // Adds a control; properties are "Name=Value" pairs in order.
    void Control(const char* className, std::initializer_list<std::pair<const char*, const char*>> properties) {
        auto& control = Form.Controls.Add(std::make_unique<TTemplateFormControl>());
        control.ControlClass = className;
        // Properties are added in the order listed, with values converted by Gbk, because the
        // builder reads them in sequence.
        for (const auto& [name, value] : properties)
            control.Properties.Add(
                std::make_unique<TTemplateFormControlProperty>(TTemplateFormControlProperty{name, Gbk(value)}));
    }
    // F_TEST is the form name that error messages must quote; the default form type is the
    // single-row free form.
    TFormControls Build(const char* formType = "单行自由") {
        Form.FormName = "F_TEST";
        return BuildFormControls(Form, {&Panel, nullptr}, &Source, Gbk(formType));
    }
    // Returns the object names in the builder's tab order.
    QStringList TabNames(const TFormControls& controls) const {
        QStringList names;
        for (const QPointer<QWidget>& widget : controls.TabList())
            names << widget->objectName();
        return names;
    }
    TTemplateForm Form;
    QWidget Panel;
    TDataSource Source;
};

// TabOrder 0 given after Name moves dbXM_NAME ahead of eOther, which was defined earlier.
TEST_F(BuildFormControlsTest, NameThenTabOrderPutsTheControlFirst) {
    Control("TcxTextEdit", {{"Name", "eOther"}});
    Control("TcxDBTextEdit", {{"Name", "dbXM_NAME"}, {"TabOrder", "0"}});
    EXPECT_EQ(TabNames(Build()), QStringList({"dbXM_NAME", "eOther"}));
}

// The tab item of a TabOrder listed before Name belongs to the control named before.
TEST_F(BuildFormControlsTest, TabOrderBeforeNameRefersToThePreviousControl) {
    // eThird's leading TabOrder 0 moves eSecond to the front, which gives eSecond, eFirst, eThird.
    Control("TcxTextEdit", {{"Name", "eFirst"}});
    Control("TcxTextEdit", {{"Name", "eSecond"}});
    Control("TcxTextEdit", {{"TabOrder", "0"}, {"Name", "eThird"}});
    EXPECT_EQ(TabNames(Build()), QStringList({"eSecond", "eFirst", "eThird"}));
}

// Only the positions of eC (TabOrder 0) and eA (TabOrder 2) are pinned; eB and eD, whose TabOrder
// "x1" is not a number, may fall anywhere else.
TEST_F(BuildFormControlsTest, PositionsZeroAndTwoOnly) {
    Control("TcxTextEdit", {{"Name", "eA"}, {"TabOrder", "2"}});
    Control("TcxTextEdit", {{"Name", "eB"}});
    Control("TcxTextEdit", {{"Name", "eC"}, {"TabOrder", "0"}});
    Control("TcxTextEdit", {{"Name", "eD"}, {"TabOrder", "x1"}});
    const QStringList names = TabNames(Build());
    EXPECT_EQ(names.indexOf("eC"), 0);
    EXPECT_EQ(names.indexOf("eA"), 2);
}

// The panel's Name is not remembered either: the next TabOrder-before-Name goes to eMiddle.
TEST_F(BuildFormControlsTest, PanelCreatesNothingAndAppliesNoProperty) {
    // The panel's bad Left and its TabOrder raise no error and create no widget, so three controls
    // and three child widgets remain. eAfter's leading TabOrder 0 moves eMiddle to the front.
    Control("TcxTextEdit", {{"Name", "eBefore"}});
    Control("TcxTextEdit", {{"Name", "eMiddle"}});
    Control("TRzPanel", {{"Name", "RzPanel1"}, {"Left", "bad"}, {"TabOrder", "0"}});
    Control("TcxTextEdit", {{"TabOrder", "0"}, {"Name", "eAfter"}});
    TFormControls controls = Build();
    EXPECT_TRUE(controls.Errors().empty());
    EXPECT_EQ(controls.Controls().size(), 3u);
    EXPECT_EQ(Panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 3);
    EXPECT_EQ(TabNames(controls), QStringList({"eMiddle", "eBefore", "eAfter"}));
}

// "nil" values are skipped without an error: Left stays 0 and Top 7 applies, so the position is
// (0, 7).
TEST_F(BuildFormControlsTest, NilValuesAreSkipped) {
    Control("TcxDBTextEdit", {{"Name", "dbA"}, {"Caption", "nil"}, {"Left", "nil"}, {"Top", "7"}});
    TFormControls controls = Build();
    EXPECT_TRUE(controls.Errors().empty());
    EXPECT_EQ(Panel.findChild<QLineEdit*>("dbA")->pos(), QPoint(0, 7));
}

// A template fault costs one property, not the form: the error names everything needed to mend it.
TEST_F(BuildFormControlsTest, UnknownPathsAndBadValuesAreReportedAndSkipped) {
    // Style.Shadow is an unknown path and gives the first error; Left "abc" gives the second. The
    // caption and width 90 that follow are still applied.
    Control("TcxLabel", {{"Name", "lbA"},
                         {"Style.Shadow", "True"},
                         {"Left", "abc"},
                         {"Caption", "项目名称："},
                         {"AutoSize", "False"},
                         {"Width", "90"}});
    TFormControls controls = Build();
    ASSERT_EQ(controls.Errors().size(), 2u);
    const std::string first = Utf8(controls.Errors()[0]);
    for (const char* part : {"F_TEST", "lbA", "Style.Shadow", "True"})
        EXPECT_NE(first.find(part), std::string::npos) << first;
    EXPECT_NE(Utf8(controls.Errors()[1]).find("abc"), std::string::npos);
    auto* label = Panel.findChild<QLabel*>("lbA");
    EXPECT_EQ(label->text(), QStringLiteral("项目名称："));
    EXPECT_EQ(label->width(), 90);
}

// In the help form the data edit has no source and shows nothing, even though the record holds
// "x"; the same definition in a single-row free form shows "x". Find("dbxm_name") still locates
// dbXM_NAME.
TEST_F(BuildFormControlsTest, HelpFormShowsItsDataEditsEmpty) {
    auto records = test::TextRecordSet({"XM_NAME"});
    records->Append();
    records->FieldByName("XM_NAME").SetAsString("x");
    records->Post();
    Source.SetDataSet(records.get());
    Control("TcxDBTextEdit", {{"Name", "dbXM_NAME"}, {"DataBinding.DataField", "XM_NAME"}});
    TFormControls helpForm = Build("帮助说明");
    auto* edit = dynamic_cast<TDataEditWrapper*>(helpForm.Find("dbxm_name"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Source(), nullptr);
    EXPECT_TRUE(edit->ShownText().isEmpty());
    QWidget other;
    TFormControls dataForm = BuildFormControls(Form, {&other, nullptr}, &Source, Gbk("单行自由"));
    EXPECT_EQ(dynamic_cast<TDataEditWrapper*>(dataForm.Find("dbXM_NAME"))->ShownText(), "x");
}

struct TColorCase {
    const char* Text;
    const char* Expected; // #rrggbb, or "" for an error
};

class ColorConverterTest : public ::testing::TestWithParam<TColorCase> {};

// An empty Expected marks text that must throw TPropertyError.
TEST_P(ColorConverterTest, ReadsNamesAndBgrNumbers) {
    if (*GetParam().Expected == 0) {
        EXPECT_THROW(ToColor(GetParam().Text), TPropertyError);
        return;
    }
    EXPECT_EQ(ToColor(GetParam().Text).name(), QString::fromLatin1(GetParam().Expected));
}

// Numbers are read as $00BBGGRR: in $00C8E8FF red is FF, green E8 and blue C8, giving #ffe8c8.
// 16711680 is 0xFF0000, which is blue. $1000000, an unknown name and empty text are refused, while
// colour names ignore case.
INSTANTIATE_TEST_SUITE_P(Cases, ColorConverterTest,
                         ::testing::Values(TColorCase{"clNavy", "#000080"}, TColorCase{"clbtnface", "#f0f0f0"},
                                           TColorCase{"$000000FF", "#ff0000"}, TColorCase{"$00FF0000", "#0000ff"},
                                           TColorCase{"$00C8E8FF", "#ffe8c8"}, TColorCase{"16711680", "#0000ff"},
                                           TColorCase{"clNoSuch", ""}, TColorCase{"$1000000", ""}, TColorCase{"", ""}));

// Font styles need the bracketed set form and "[]" clears bold. Only taRightJustify maps to right
// alignment, "TRUE" is read as true but "1" is refused, and 9 points give 12 pixels, matching 9 ×
// 96 / 72.
TEST(PropertyConverterTest, FontStylesAlignmentAndBooleans) {
    QFont font;
    ApplyFontStyles("[fsBold, fsItalic]", font);
    EXPECT_TRUE(font.bold() && font.italic() && !font.underline());
    ApplyFontStyles("[]", font);
    EXPECT_FALSE(font.bold());
    EXPECT_THROW(ApplyFontStyles("fsBold", font), TPropertyError);
    EXPECT_EQ(ToHorzAlignment("taRightJustify"), Qt::AlignRight);
    EXPECT_THROW(ToHorzAlignment("taRight"), TPropertyError);
    EXPECT_TRUE(ToBoolean("TRUE"));
    EXPECT_THROW(ToBoolean("1"), TPropertyError);
    EXPECT_EQ(PointsToPixels(9), 12);
}

} // namespace
} // namespace vorax
