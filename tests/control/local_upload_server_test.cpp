// The local-mode upload: a connection broken part-way, resumed, then the upload cancelled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QToolButton>

#include <functional>

#include "base/files.h"
#include "base/text.h"
#include "control/control_header.h"
#include "control/vorax.h"
#include "control_fixture.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/template_data.h"
#include "platform_stand_in.h"

namespace vorax {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Runs `OnBlock` before a given block of the upload is sent.
class TBlockHookUi : public test::TScriptedUi {
public:
    // The SetProgress call, counted from 1, before which OnBlock runs; the counter starts at 1, so
    // -1 never matches and the hook stays off.
    int HookBlock = -1;
    std::function<void()> OnBlock;

    // Wraps the scripted progress: each SetProgress call counts one block and runs the hook on the
    // chosen block before passing the progress on, and Continue is left to the wrapped progress.
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override {
        class THooked : public TUploadProgress {
        public:
            THooked(TBlockHookUi& ui, std::unique_ptr<TUploadProgress> inner) : FUi(ui), FInner(std::move(inner)) {}
            void SetProgress(long long current, long long total) override {
                if (++FBlocks == FUi.HookBlock && FUi.OnBlock)
                    FUi.OnBlock();
                FInner->SetProgress(current, total);
            }
            bool Continue() const override { return FInner->Continue(); }

        private:
            TBlockHookUi& FUi;
            std::unique_ptr<TUploadProgress> FInner;
            int FBlocks = 0;
        };
        return std::make_unique<THooked>(*this, TScriptedUi::ShowUploadProgress());
    }
};

class LocalUploadTest : public test::TControlTest {
protected:
    void SetUp() override {
        TControlTest::SetUp();
        ASSERT_TRUE(Server.Running());
        Server.Reset();
        setenv("VORAX_UPLOAD_URL", Server.BlockUploadUrl().c_str(), 1);
        SetUi(&Hooks);
        // The demo project with a file that does not compress, so the upload takes several blocks.
        const auto project = Home / "project";
        std::filesystem::copy(test::DemoSamples() / "project", project, std::filesystem::copy_options::recursive);
        // 61440 bytes (60 KiB) from a linear congruential generator with a fixed seed, so the
        // content is the same on every run and does not compress.
        std::string noise(3 * 20480, '\0');
        unsigned state = 12345;
        for (char& byte : noise)
            byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
        std::filesystem::create_directories(project / "9" / "attachment");
        WriteFileAtomic(project / "9" / "attachment" / "scan.bin", noise);
        Package = Home / "demo.dat";
        test::PackFolder(project, Package);
    }
    void TearDown() override {
        // Restores the fixture's own Ui and removes the upload URL, so later tests see neither.
        SetUi(&Ui);
        unsetenv("VORAX_UPLOAD_URL");
        TControlTest::TearDown();
    }

    test::TPlatformStandIn& Server = test::TPlatformStandIn::Demo();
    TBlockHookUi Hooks;
    std::filesystem::path Package;
};

TEST_F(LocalUploadTest, ABrokenConnectionStopsPartWayAndTheNextClickResumes) {
    TVORAX control;
    control.NewXMProject("9", "2025", PathToGbk(Package), Server.AskNo(), Server.CheckCode());
    ASSERT_NE(control.TemplateData(), nullptr) << ::testing::PrintToString(Hooks.Messages());
    // A new project starts without documents; the package's own indexes stand for the ones the user adds.
    TTemplateData& data = *control.TemplateData();
    const auto folder = control.State().TemplateFolder();
    // ReadBigTexts and ReadAttachFiles fill the template data from the template folder's XML
    // files, and DistributeAttachFiles sorts the files read into the attachment lists before the
    // upload.
    TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(folder / "BigTextData.xml"), data.BigTexts);
    TAttachFiles files;
    TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(folder / "AttachmentData.xml"), data.AttachInfos, files);
    TAnalyzeTemplateAttachment::DistributeAttachFiles(files, data.AttachFileLists, data.AttachInfos);
    const std::string blockPath = Server.Seeded()["blockUploadPath"];
    Hooks.HookBlock = 2;
    Hooks.OnBlock = [&] { Server.Control("break", {{"path", blockPath}, {"count", "1"}}); };
    // The first question during the upload is the proxy offer; answering No goes on without a
    // proxy.
    Hooks.QueueAnswer(TMsgResult::No); // no proxy
    control.BtnUpPostClick();
    for (const test::TInteraction& interaction : Hooks.Interactions())
        ASSERT_NE(interaction.Kind, "tip") << "the demo project passes the check: " << Utf8(interaction.Text);
    const TTemplateInfo& info = control.TemplateData()->Info;
    EXPECT_THAT(Hooks.Messages(), Contains("提示|上传中断，请确定网络连接是否正常！"));
    // After the break a nonzero break point is kept, the project is marked as committed and saved
    // on close, and only the upload button shows.
    EXPECT_GT(info.BreakPointNum, 0);
    EXPECT_EQ(control.State().Status.xmiscommit, "Y") << "a partly uploaded project is locked";
    EXPECT_TRUE(control.State().SaveOnClose);
    EXPECT_FALSE(control.Header().BtnUpPost->isHidden());
    EXPECT_TRUE(control.Header().BtnCancelPost->isHidden());

    Hooks.Clear();
    Hooks.HookBlock = -1;
    // The second click finds the break point, and the queued Resume answer continues from it; on
    // success the break point returns to zero and only the cancel button shows.
    Hooks.QueueUploadChoice(TUploadChoice::Resume);
    control.BtnUpPostClick();
    EXPECT_THAT(Hooks.Messages(), Contains("提示|申报材料上传完毕！"));
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_TRUE(control.Header().BtnUpPost->isHidden());
    EXPECT_FALSE(control.Header().BtnCancelPost->isHidden());
    EXPECT_EQ(control.State().Status.xmiscommit, "Y");

    Hooks.Clear();
    Server.TakeRequests("");
    control.BtnCancelPostClick();
    EXPECT_THAT(Hooks.Messages(), ::testing::ElementsAre("提示|取消上传成功"));
    EXPECT_THAT(Server.TakeRequests(""), IsEmpty()) << "cancelling sends nothing";
    // Cancelling unlocks the project locally: xmiscommit goes back to N and the upload button
    // shows again.
    EXPECT_EQ(control.State().Status.xmiscommit, "N");
    EXPECT_EQ(info.BreakPointNum, 0);
    EXPECT_FALSE(control.Header().BtnUpPost->isHidden());
    EXPECT_TRUE(control.Header().BtnCancelPost->isHidden());
}

} // namespace
} // namespace vorax
