/*
 * Checks the message-box and progress helpers of the user-interface layer, first with no port
 * installed, where each question falls back to a fixed answer, then with a scripted port that
 * records what is shown and returns queued answers.
 */
#include "base/text.h"
#include "base/user_interface.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(UserInterfaceTest, WithoutAPortQuestionsTakeTheSafeAnswer) {
    // With a null port, a Yes/No question answers No, a plain message answers Ok and AskProxy
    // reports that no proxy was entered.
    SetUi(nullptr);
    EXPECT_EQ(ShowMessageBox(Gbk("是否删除？"), Gbk("提示"), TMsgButtons::YesNo), TMsgResult::No);
    EXPECT_EQ(ShowMessageBox("x", "y"), TMsgResult::Ok);
    TProxyFields proxy;
    EXPECT_FALSE(Ui().AskProxy(proxy));
}

TEST(UserInterfaceTest, ScriptedPortRecordsAndAnswersFromItsQueue) {
    test::TScopedScriptedUi ui;
    ui.QueueAnswer(TMsgResult::Yes);
    EXPECT_EQ(ShowMessageBox(Gbk("是否删除？"), Gbk("提示："), TMsgButtons::YesNo), TMsgResult::Yes);
    ShowMessageBox(Gbk("保存成功"), Gbk("提示"));
    auto wait = Ui().ShowWait(Gbk("请等待"), TOwner::Control);
    wait->SetMessage(Gbk("正在保存"));
    // Recorded messages are UTF-8, caption then text joined by '|'; the wait texts hold the
    // opening text followed by each later SetMessage.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"提示：|是否删除？", "提示|保存成功"}));
    EXPECT_EQ(ui.WaitTexts(), (std::vector<std::string>{"请等待", "正在保存"}));

    // With a limit of 2, Continue still answers true after progress 1 of 3 and answers false after
    // progress 2 of 3.
    ui.StopUploadAfter(2);
    auto upload = Ui().ShowUploadProgress();
    upload->SetProgress(1, 3);
    EXPECT_TRUE(upload->Continue());
    upload->SetProgress(2, 3);
    EXPECT_FALSE(upload->Continue());
}

} // namespace
} // namespace vorax
