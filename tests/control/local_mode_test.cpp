// Local mode: packages opened, every form reachable, saved at close and opened again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "base/files.h"
#include "base/text.h"
#include "control/control_header.h"
#include "control/vorax.h"
#include "control_fixture.h"
#include "forms/frm_xm_edit.h"
#include "model/build_data_file.h"
#include "model/template_data.h"

namespace vorax {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Each package case holds a name, the project folder packed into it, and the award code the
// control should read from it.
struct TPackageCase {
    const char* Name;
    std::filesystem::path (*Folder)();
    const char* AwardCode;
};

const TPackageCase kPackages[] = {
    {"Demo", [] { return test::DemoSamples() / "project"; }, "9"},
    {"Sample", [] { return test::SharedSamples() / "award3" / "project"; }, "3"},
};

class LocalModeTest : public test::TControlTest, public ::testing::WithParamInterface<TPackageCase> {
protected:
    // Each test packs a fresh project.dat from the case's folder into its own packages folder
    // under the test home, so a test can replace that whole folder.
    void SetUp() override {
        TControlTest::SetUp();
        std::filesystem::create_directories(Home / "packages");
        Package = Home / "packages" / "project.dat";
        test::PackFolder(GetParam().Folder(), Package);
    }
    std::filesystem::path Package;
};

TEST_P(LocalModeTest, EveryFormIsReachableAndAnEditSurvivesCloseAndReopen) {
    {
        // The control lives only inside this block, so its destructor runs the save at close
        // before the package is opened again below.
        TVORAX control;
        control.LoadXMProject(PathToGbk(Package));
        ASSERT_NE(control.TemplateData(), nullptr) << ::testing::PrintToString(Ui.Messages());
        EXPECT_EQ(control.State().AwardCode, GetParam().AwardCode);
        EXPECT_TRUE(control.State().LocalMode);
        EXPECT_EQ(control.PageCount(), 2);
        // A local package shows two pages and the upload button, with preview hidden.
        EXPECT_TRUE(control.Header().BtnPreview->isHidden());
        EXPECT_FALSE(control.Header().BtnUpPost->isHidden());
        TFrmXmEdit& editor = *control.Editor();
        int forms = 0;
        // Selecting each item of the form tree must give a current frame; if one does not, the
        // failure names the item's text.
        for (QTreeWidgetItemIterator it(editor.FormTree()); *it; ++it, ++forms) {
            editor.SelectForm(*it);
            EXPECT_NE(editor.CurrentFrame(), nullptr) << (*it)->text(0).toStdString();
        }
        EXPECT_GT(forms, 3);
        control.BtnXMAttachmentClick();
        EXPECT_EQ(test::VisiblePage(control), "FrmXMAttachment");
        test::EditField(control, "T_XM_BASEINFO", "XM_NAME", Gbk("本地修改后的名称"));
    }
    // The sample's own script remarks on its year; nothing else may speak.
    for (const std::string& message : Ui.Messages())
        EXPECT_EQ(message.find("错误"), std::string::npos) << message;
    // A second control reading the same package must see the edited name, which shows that the
    // close wrote it.
    TVORAX reopened;
    reopened.LoadXMProject(PathToGbk(Package));
    ASSERT_NE(reopened.TemplateData(), nullptr);
    EXPECT_EQ(Utf8(test::FieldValue(reopened, "T_XM_BASEINFO", "XM_NAME")), "本地修改后的名称");
}

TEST_P(LocalModeTest, AFailedSaveKeepsTheWorkFolderAndSaysWhere) {
    std::string kept;
    std::filesystem::path work;
    {
        TVORAX control;
        control.LoadXMProject(PathToGbk(Package));
        work = control.State().WorkFolder;
        test::EditField(control, "T_XM_BASEINFO", "XM_NAME", Gbk("未能保存的修改"));
        // The package's folder became a file: the package cannot be written.
        std::filesystem::remove_all(Home / "packages");
        WriteFileAtomic(Home / "packages", "in the way");
        // The package cannot be written here, so Close returns the kept work folder's path in GBK;
        // the edit stays in data.xml under the award code folder, and the last message names that
        // path.
        kept = control.Close();
    }
    EXPECT_EQ(GbkPath(kept), work);
    ASSERT_TRUE(std::filesystem::exists(work));
    EXPECT_NE(Utf8(ReadFileBytes(*FindIgnoringCase(work / GetParam().AwardCode, "data.xml"))).find("未能保存的修改"),
              std::string::npos);
    EXPECT_NE(Ui.Messages().back().find(Utf8(kept)), std::string::npos);
    // The control leaves the kept folder in place, so the test removes it.
    DeleteFolderTree(work);
}

TEST_P(LocalModeTest, TheEditorsSaveWritesThePackageAtOnce) {
    TVORAX control;
    control.LoadXMProject(PathToGbk(Package));
    ASSERT_NE(control.TemplateData(), nullptr);
    test::EditField(control, "T_XM_BASEINFO", "XM_NAME", Gbk("保存按钮写入文件"));
    // Clicking the editor's BtnSave writes the package while the control is still open; extracting
    // it into a temporary folder shows the new name.
    control.Editor()->findChild<QPushButton*>("BtnSave")->click();
    test::TTempFolder out;
    ASSERT_GT(TBuildDataFile().ExtractPackage(Package, out.Path()), 0);
    const auto data = FindIgnoringCase(out / GetParam().AwardCode, "data.xml");
    ASSERT_TRUE(data);
    EXPECT_NE(Utf8(ReadFileBytes(*data)).find("保存按钮写入文件"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Packages, LocalModeTest, ::testing::ValuesIn(kPackages),
                         [](const auto& info) { return std::string(info.param.Name); });

using LocalOpenTest = test::TControlTest;

// A missing package path loads nothing and asks the user nothing: no template data, no pages and
// no interactions.
TEST_F(LocalOpenTest, LoadXMProjectWithAMissingFileSucceedsAndDoesNothing) {
    TVORAX control;
    control.LoadXMProject(PathToGbk(Home / "missing.dat"));
    EXPECT_EQ(control.TemplateData(), nullptr);
    EXPECT_EQ(control.PageCount(), 0);
    EXPECT_TRUE(Ui.Interactions().empty());
}

} // namespace
} // namespace vorax
