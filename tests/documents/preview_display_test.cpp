// What the preview page shows for each combination of the project's flags.
#include "documents/frm_pre_view.h"

#include "documents/preview_inputs.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

namespace vorax::test {
namespace {

// TDisplayCase is one flag combination and the display it must produce. IsTJEdit is empty in the
// plain cases and "N" in the cases where the department looks at the project.
struct TDisplayCase {
    const char* Name;
    TProjectStatus Status;
    const char* IsTJEdit;
    const char* ServerTjcommit;
    const char* Text;
    TStatusColour Colour;
    const char* Marks; // "pass", "nopass" or "none"
    // PostOk PostCancel btnBuildPDF BtnCheckData BtnPreview BtnFinal: V/h visible or hidden, E/d enabled
    // or disabled.
    const char* Buttons;
};

// Fills only the five flags, in the order given; every other TProjectStatus field keeps its
// default.
TProjectStatus Flags(const char* xmiscommit, const char* tjcommit, const char* comtrol, const char* sbrecommit,
                     const char* sbnotcommittime) {
    TProjectStatus status;
    status.xmiscommit = xmiscommit;
    status.tjcommit = tjcommit;
    status.comtrol = comtrol;
    status.sbrecommit = sbrecommit;
    status.sbnotcommittime = sbnotcommittime;
    return status;
}

// Two letters per button, visibility first and enablement second; for example, hidden and enabled
// gives "hE".
std::string Code(const TButtonState& state) {
    return std::string(1, state.Visible ? 'V' : 'h') + (state.Enabled ? 'E' : 'd');
}

// Joins the six codes with single spaces in the fixed button order, so the result compares
// directly with TDisplayCase::Buttons.
std::string Codes(const TPreviewDisplay& d) {
    return Code(d.PostOk) + " " + Code(d.PostCancel) + " " + Code(d.BuildPdf) + " " + Code(d.CheckData) + " " +
           Code(d.Preview) + " " + Code(d.Final);
}

// Widget form of Code. isVisibleTo(&page) asks whether the button would show when the page shows,
// so the check works even though the page is never on screen.
std::string Code(const QPushButton& button, const QWidget& page) {
    return std::string(1, button.isVisibleTo(&page) ? 'V' : 'h') + (button.isEnabled() ? 'E' : 'd');
}

// Example: "Submitted" has xmiscommit Y and every other flag N. It hides PostOk and BtnPreview,
// keeps PostCancel, btnBuildPDF and BtnFinal usable, and shows BtnCheckData disabled, giving "hd
// VE VE Vd hE VE".
const TDisplayCase kCases[] = {
    {"EditModeOfTheDepartment", Flags("Y", "N", "N", "Y", "N"), "", "N", "项目提交状态", TStatusColour::Default, "none",
     "VE hE VE VE VE VE"},
    {"DeclarationClosed", Flags("N", "N", "Y", "N", "N"), "", "N", "项目申报已结束！", TStatusColour::Green, "pass",
     "hd Vd Vd Vd hd Vd"},
    {"ClosedButStillOpenForThisProject", Flags("N", "N", "Y", "N", ""), "", "N", "项目未提交！", TStatusColour::Blue,
     "nopass", "VE hd VE VE VE hd"},
    {"Recommended", Flags("Y", "Y", "N", "N", "N"), "", "Y", "项目已推荐！", TStatusColour::Green, "pass",
     "hd Vd Vd Vd hE VE"},
    {"NotSubmitted", Flags("N", "N", "N", "N", "N"), "", "N", "项目未提交！", TStatusColour::Blue, "nopass",
     "VE hd VE VE VE hd"},
    {"Submitted", Flags("Y", "N", "N", "N", "N"), "", "N", "项目已提交！", TStatusColour::Green, "pass",
     "hd VE VE Vd hE VE"},
    {"DepartmentSeesRecommended", Flags("Y", "N", "N", "N", "N"), "N", "Y", "项目已推荐！", TStatusColour::Green,
     "pass", "hd hE hE hd hE VE"},
    {"DepartmentSeesNotSubmitted", Flags("N", "N", "N", "N", "N"), "N", "N", "项目未提交！", TStatusColour::Blue,
     "nopass", "hd hE hE hE VE hd"},
    {"DepartmentSeesSubmitted", Flags("Y", "N", "N", "N", "N"), "N", "N", "项目已提交！", TStatusColour::Green, "pass",
     "hd hE hE hd hE VE"},
    {"DepartmentInEditModeActsOnNothing", Flags("Y", "N", "N", "Y", "N"), "N", "N", "项目已提交！",
     TStatusColour::Green, "pass", "hd hE hE hE hE VE"},
};

class PreviewDisplayTest : public ::testing::TestWithParam<TDisplayCase> {};

// Checks the computed TPreviewDisplay first, then checks that the widgets mirror it.
TEST_P(PreviewDisplayTest, FreshPageShowsTheStateOfTheFlags) {
    const TDisplayCase& c = GetParam();
    TPreviewInputs in;
    in.Status = c.Status;
    in.IsTJEdit = c.IsTJEdit;
    in.ServerTjcommit = c.ServerTjcommit;
    TFrmPreView page;
    page.SetInputs(in);
    // Empty help texts keep the default labels, as PreviewHelpTextsTest shows.
    page.ShowPreview("", "");
    const TPreviewDisplay& d = page.Display();
    EXPECT_EQ(d.StatusText, c.Text);
    EXPECT_EQ(d.Colour, c.Colour);
    // ImaPass wins if both flags are set, and neither flag gives "none".
    const std::string marks = d.ImaPass ? "pass" : d.ImaNoPass ? "nopass" : "none";
    EXPECT_EQ(marks, c.Marks);
    EXPECT_EQ(Codes(d), c.Buttons);

    // The widgets show exactly that.
    std::string shown;
    // Builds the same code string from the real buttons, looked up by object name in the same
    // order.
    for (const char* name : {"PostOk", "PostCancel", "btnBuildPDF", "BtnCheckData", "BtnPreview", "BtnFinal"})
        shown += (shown.empty() ? "" : " ") + Code(*Child<QPushButton>(page, name), page);
    EXPECT_EQ(shown, c.Buttons);
    EXPECT_EQ(U8(Child<QLabel>(page, "lblPostStatus")->text()), c.Text);
    EXPECT_EQ(Child<QLabel>(page, "ImaPass")->isVisibleTo(&page), d.ImaPass);
    EXPECT_EQ(Child<QLabel>(page, "ImaNoPass")->isVisibleTo(&page), d.ImaNoPass);
}

// The name generator uses each case's Name, so a failing row can be found by name.
INSTANTIATE_TEST_SUITE_P(Flags, PreviewDisplayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Drives the display functions directly, with no page. The first block goes from default inputs to
// submitted and then withdrawn; the second starts from sbrecommit "Y".
TEST(PreviewDisplayAfterActionsTest, SubmitAndWithdrawMoveBetweenTheStates) {
    TPreviewDisplay d;
    TPreviewInputs in;
    ApplyInitialDisplay(d, in);
    ApplySubmitted(d, false);
    EXPECT_EQ(d.StatusText, "项目已提交！");
    EXPECT_EQ(Codes(d), "hE VE VE Vd hE VE");
    ApplyWithdrawn(d);
    EXPECT_EQ(d.StatusText, "项目已取消提交！");
    EXPECT_EQ(d.Colour, TStatusColour::Blue);
    EXPECT_EQ(Codes(d), "VE hE VE VE VE hE");

    TPreviewDisplay edit;
    in.Status.sbrecommit = "Y";
    ApplyInitialDisplay(edit, in);
    // Passing true here leaves PostOk visible and enabled after submitting, where the first
    // block's false left it hidden.
    ApplySubmitted(edit, true);
    EXPECT_EQ(Codes(edit), "VE hE VE VE hE VE");
}

TEST(PreviewHelpTextsTest, NonEmptyTextsReplaceTheDefaults) {
    TFrmPreView page;
    const QString defaultDownload = Child<QLabel>(page, "Label6")->text();
    // Only the first text is non-empty: Label7 takes it, compared as UTF-8 through U8, while
    // Label6 keeps its default.
    page.ShowPreview("\xcc\xe1\xbd\xbb", "");
    EXPECT_EQ(U8(Child<QLabel>(page, "Label7")->text()), "提交");
    EXPECT_EQ(Child<QLabel>(page, "Label6")->text(), defaultDownload);
}

} // namespace
} // namespace vorax::test
