#include "forms/project_saver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/text.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "platform_stand_in.h"
#include "support/scripted_ui.h"

namespace vorax {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The filled sample project in a fresh work folder, saved against the stand-in server's first project.
class ProjectSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An assertion in SetUp ends the test at once, so no test runs without the server.
        ASSERT_TRUE(Server.Running());
        Server.Reset();
        // Takes and discards whatever requests are already logged, so later TakeRequests calls
        // count only this test's requests.
        Server.TakeRequests("");
        // The sample is copied into the temporary folder, so the save can overwrite files without
        // touching the shared samples.
        fs::copy(test::SharedSamples() / "award3" / "project", Work.Path(), fs::copy_options::recursive);
        Awards = TBuildMain().LoadProject(Work.Path() / "", "");
        ASSERT_TRUE(Awards);
        // Data.xml is read back from this "3" subfolder after each save.
        Inputs.ProjectFolder = Work.Path() / "3" / "";
        Inputs.BaseURL = Server.BaseUrl();
        // The project identity comes from the server's first seeded project, so the upload targets
        // a project the server already holds.
        Inputs.xmguid = Server.Seeded()["projects"][0]["xmguid"];
        Inputs.xmpass = Server.CheckCode();
        Inputs.rwguid = Server.Rwguid();
        // The package path depends only on the two guids, so a package left by an earlier run
        // would be found here; removing it lets fs::exists prove this save wrote it.
        Package = TBuildDataFile::LocalPackagePath(Inputs.xmguid, Inputs.rwguid);
        fs::remove(Package);
        // A change the saved files must carry.
        TMemDataSet& base = Data().Tables.Find("T_XM_BASEINFO")->RecordSet;
        // Edits the first base-info record with a GBK value; the tests look for the same text in
        // the server's UTF-8 copy and in the local Data.xml.
        base.First();
        base.Edit();
        base.FieldByName("XM_NAME").SetAsString(Gbk("管网漏损监测（修订）"));
        base.Post();
    }

    TTemplateData& Data() { return Awards->Items(0); }
    // As the server keeps it: UTF-8, as the request carried it.
    std::string StoredData() {
        // Asks the server for its state for this project and takes the "data" member, or "" when
        // the reply has none.
        return nlohmann::json::parse(Server.Control("state", {{"xmguid", Inputs.xmguid}})).value("data", "");
    }

    test::TPlatformStandIn& Server = test::TPlatformStandIn::Get();
    test::TScopedScriptedUi Ui;
    test::TTempFolder Work;
    std::unique_ptr<TTemplateAWards> Awards;
    TXmEditInputs Inputs;
    fs::path Package;
};

TEST_F(ProjectSaverTest, UploadsDataAndAttachmentIndexThenPacksTheWorkFolder) {
    // The full chain succeeds: the data is stored, the attachment index is sent once, the package
    // exists, no temporary file is left beside the work folder and no message is shown.
    EXPECT_EQ(SaveAndUpload(Data(), *Awards, Inputs), TSaveOutcome::Uploaded);
    EXPECT_THAT(StoredData(), HasSubstr("管网漏损监测（修订）"));
    EXPECT_EQ(Server.TakeRequests("saveattachlist.action").size(), 1u);
    ASSERT_TRUE(fs::exists(Package));
    EXPECT_FALSE(fs::exists(Work.Path().parent_path() / "~E1001.tmp"));
    EXPECT_THAT(Ui.WaitTexts(), Contains("正在保存数据文件，请等待....."));
    EXPECT_TRUE(Ui.Messages().empty()) << ::testing::PrintToString(Ui.Messages());
}

TEST_F(ProjectSaverTest, RefusedServerSaveLeavesTheLocalFilesSaved) {
    // A "-1" answer to the data save is a refusal. The files are still written locally, but
    // nothing later in the chain runs and no package is made.
    Server.Control("answer", {{"path", "daomodule/savexmdata.action"}, {"text", "-1"}});
    EXPECT_EQ(SaveAndUpload(Data(), *Awards, Inputs), TSaveOutcome::SavedLocally);
    EXPECT_THAT(Utf8(ReadFileBytes(Inputs.ProjectFolder / "Data.xml")), HasSubstr("管网漏损监测（修订）"));
    EXPECT_THAT(StoredData(), ::testing::Not(HasSubstr("修订")));
    EXPECT_TRUE(Server.TakeRequests("saveattachlist.action").empty()) << "the chain stops at the refusal";
    EXPECT_FALSE(fs::exists(Package));
}

TEST_F(ProjectSaverTest, BrokenConnectionIsReportedAndTheFilesStaySaved) {
    // Breaks only the first attachment-index request, so the data save goes through and the
    // failure is reported as a caption|text message.
    Server.Control("break", {{"path", "daomodule/saveattachlist.action"}, {"count", "1"}});
    EXPECT_EQ(SaveAndUpload(Data(), *Awards, Inputs), TSaveOutcome::SavedLocally);
    EXPECT_THAT(Ui.Messages(),
                Contains("提示|保存数据失败，请重新保存\n与服务器的连接中途断开，请检查网络连接后重试。"));
    EXPECT_THAT(Utf8(ReadFileBytes(Inputs.ProjectFolder / "Data.xml")), HasSubstr("管网漏损监测（修订）"));
    EXPECT_FALSE(fs::exists(Package));
}

TEST_F(ProjectSaverTest, LocalModeMakesNoRequest) {
    Inputs.LocalMode = true;
    EXPECT_EQ(SaveAndUpload(Data(), *Awards, Inputs), TSaveOutcome::SavedLocally);
    // In local mode nothing under "daomodule/" is requested, yet Data.xml still carries the
    // change.
    EXPECT_TRUE(Server.TakeRequests("daomodule/").empty());
    EXPECT_THAT(Utf8(ReadFileBytes(Inputs.ProjectFolder / "Data.xml")), HasSubstr("管网漏损监测（修订）"));
}

} // namespace
} // namespace vorax
