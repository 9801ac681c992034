/*
 * Tests TAnalyzeTemplateControl::ReadForms, which turns a DataControl document into forms. Each
 * form holds controls built from child elements named by their control class. Read wraps the form
 * elements in the root and reads them into a form list. The tests check that a second read
 * replaces earlier forms, how settings become properties, how the image control is picked, how
 * form attributes convert, and which malformed input throws TReadError.
 */
#include "model/analyze_template_control.h"

#include <gtest/gtest.h>

#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

void Read(const std::string& forms, TTemplateForms& target) {
    TAnalyzeTemplateControl::ReadForms(Gb2312Xml("<DataControl>" + forms + "</DataControl>"), target);
}

TEST(AnalyzeTemplateControlTest, ReadingAgainKeepsOnlyTheSecondForms) {
    TTemplateForms forms;
    Read("<F FormName=\"A\"><TcxLabel><P Name=\"l1\"/></TcxLabel></F><F FormName=\"B\"/><F FormName=\"C\"/>", forms);
    ASSERT_EQ(forms.Count(), 3);
    // After the second read only D and A remain, and the old B and C are gone. A's single control
    // is now l2 from this read, and Find matches A although it is asked for a.
    Read("<F FormName=\"D\"/><F FormName=\"A\"><TcxLabel><P Name=\"l2\"/></TcxLabel></F>", forms);
    ASSERT_EQ(forms.Count(), 2);
    EXPECT_EQ(forms[0].FormName, "D");
    EXPECT_EQ(forms.Find("a")->Controls.Count(), 1);
    EXPECT_EQ(forms.Find("a")->Controls[0].Name, "l2");
    EXPECT_EQ(forms.Find("B"), nullptr);
}

TEST(AnalyzeTemplateControlTest, EverySettingBecomesAPropertyInDocumentOrder) {
    TTemplateForms forms;
    // Each attribute of the S element becomes one property in the order written, empty values
    // included; Name and Caption also fill their own members. The Ignored element adds nothing to
    // the properties.
    Read("<F FormName=\"A\"><TcxDBTextEdit><S Left=\"8\" Name=\"ed\" Caption=\"\" Properties.MaxLength=\"20\" "
         "Hint=\"\"/><Ignored Name=\"x\"/></TcxDBTextEdit></F>",
         forms);
    const TTemplateFormControl& control = forms[0].Controls[0];
    EXPECT_EQ(control.ControlClass, "TcxDBTextEdit");
    EXPECT_EQ(control.Name, "ed");
    EXPECT_EQ(control.Caption, "");
    std::vector<std::pair<std::string, std::string>> properties;
    for (const auto& property : control.Properties)
        properties.emplace_back(property->Name, property->Value);
    EXPECT_EQ(properties,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Left", "8"}, {"Name", "ed"}, {"Caption", ""}, {"Properties.MaxLength", "20"}, {"Hint", ""}}));
}

TEST(AnalyzeTemplateControlTest, ImageControlIsTheLastImageOfTheForm) {
    // Expected image names: none without a TImage, p1 when one TImage comes before a label, and p2
    // when a lower-case timage follows. So class names match without case and the last image wins;
    // TImageList does not count as an image.
    const std::pair<const char*, const char*> cases[] = {
        {"<TcxLabel><S Name=\"l\"/></TcxLabel>", ""},
        {"<TImage><S Name=\"p1\"/></TImage><TcxLabel><S Name=\"l\"/></TcxLabel>", "p1"},
        {"<TImage><S Name=\"p1\"/></TImage><timage><S Name=\"p2\"/></timage><TImageList><S Name=\"x\"/></TImageList>",
         "p2"},
    };
    for (const auto& [controls, image] : cases) {
        TTemplateForms forms;
        Read(std::string("<F FormName=\"A\">") + controls + "</F>", forms);
        EXPECT_EQ(forms[0].ImgControlName, image) << controls;
    }
}

TEST(AnalyzeTemplateControlTest, FormAttributes) {
    TTemplateForms forms;
    // An empty BL_MaxRow reads as 0, BL_Sort keeps its minus sign, FormWidth accepts a leading
    // plus, and the missing FormHeight is 0. Caption keeps its spaces, and FindByWordLocation
    // matches W1 without case.
    Read("<F FormName=\"A\" Caption=\" c \" FormType=\"2\" BL_MinRow=\"1\" BL_MaxRow=\"\" BL_Sort=\"-3\" "
         "WordPageLimit=\"5\" FormWidth=\"+640\" MAXFileSize=\"2048\" WordLocation=\"W1\" TableName=\"T_XM\" "
         "ParentFormName=\"P\" AttachID=\"9\"/>",
         forms);
    const TTemplateForm& form = forms[0];
    EXPECT_EQ(form.Caption, " c ");
    EXPECT_EQ(form.FormType, "2");
    EXPECT_EQ(form.BL_MinRow, 1);
    EXPECT_EQ(form.BL_MaxRow, 0);
    EXPECT_EQ(form.BL_Sort, -3);
    EXPECT_EQ(form.WordPageLimit, 5);
    EXPECT_EQ(form.FormWidth, 640);
    EXPECT_EQ(form.FormHeight, 0);
    EXPECT_EQ(form.MAXFileSize, 2048);
    EXPECT_EQ(forms.FindByWordLocation("w1"), &form);
    EXPECT_EQ(form.TableName, "T_XM");
    EXPECT_EQ(form.ParentFormName, "P");
    EXPECT_EQ(form.AttachID, "9");
}

TEST(AnalyzeTemplateControlTest, StructuralErrorsEndTheRead) {
    // Each of these throws: a non-integer, fractional or out-of-range number, a control element
    // with no setting child, and a control element holding only text.
    const char* cases[] = {
        "<F FormName=\"A\" BL_MaxRow=\"ten\"/>",
        "<F FormName=\"A\" FormHeight=\"1.5\"/>",
        "<F FormName=\"A\" MAXFileSize=\"99999999999\"/>",
        "<F FormName=\"A\"><TcxLabel/></F>",
        "<F FormName=\"A\"><TcxLabel>text only</TcxLabel></F>",
    };
    for (const char* form : cases) {
        TTemplateForms forms;
        EXPECT_THROW(Read(form, forms), TReadError) << form;
    }
}

} // namespace
} // namespace vorax
