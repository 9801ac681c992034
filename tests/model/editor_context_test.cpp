#include "base/editor_context.h"
#include "base/files.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorax {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two editors in one process: each one's messages and wait dialogs reach its own port, never
// the other's and never the process default.
TEST(EditorContextTest, EachEditorsDialogsReachItsOwnPort) {
    test::TScopedScriptedUi processDefault;
    test::TScriptedUi firstPort;
    test::TScriptedUi secondPort;
    TBuildMain first(TEditorContext{&firstPort, {}});
    TBuildMain second(TEditorContext{&secondPort, {}});
    test::TTempFolder tmp;

    EXPECT_FALSE(first.LoadProject(tmp / "nothing-here", ""));
    EXPECT_EQ(second.ReadProjectTemplateVersion(tmp / "nothing-here"), "-1");
    EXPECT_THAT(firstPort.Messages(), ElementsAre("提示|加载文件出错！"));
    EXPECT_THAT(secondPort.Messages(), ElementsAre("提示|找不到指定的工程文件,请关闭应用程序后重新打开"));

    fs::create_directories(tmp / "work");
    WriteFileAtomic(tmp / "work" / "f.txt", "x");
    ASSERT_FALSE(TBuildDataFile(TEditorContext{&secondPort, {}}).PackWorkFolder(tmp / "work", tmp / "p.dat").empty());
    EXPECT_EQ(first.UnpackDataPackage(tmp / "p.dat", tmp / "out" / ""), "1");
    EXPECT_THAT(firstPort.WaitTexts(), ElementsAre("正在处理文件，请等待....."));
    EXPECT_THAT(secondPort.WaitTexts(), ElementsAre("正在处理文件，请等待....."));
    EXPECT_THAT(processDefault.Interactions(), IsEmpty());
}

// A program with one editor gives no context: its dialogs go to the process default installed at
// the time, and a scoped installation gives back the port it replaced.
TEST(EditorContextTest, WithoutAPortTheProcessDefaultAnswersAndScopesRestoreIt) {
    test::TScopedScriptedUi outer;
    test::TTempFolder tmp;
    {
        test::TScopedScriptedUi inner;
        EXPECT_FALSE(TBuildMain().LoadProject(tmp / "nothing-here", ""));
        EXPECT_THAT(inner.Messages(), ElementsAre("提示|加载文件出错！"));
    }
    EXPECT_EQ(TBuildMain().ReadProjectTemplateVersion(tmp / "nothing-here"), "-1");
    EXPECT_THAT(outer.Messages(), ElementsAre("提示|找不到指定的工程文件,请关闭应用程序后重新打开"));
    EXPECT_EQ(&Ui(), &outer);
}

} // namespace
} // namespace vorax
