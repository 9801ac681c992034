// Edits that cannot reach the server at close survive in a recovery package and come back at the next Init.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/text.h"
#include "control/recovery_package.h"
#include "control/vorax.h"
#include "control_fixture.h"
#include "model/build_data_file.h"
#include "platform_stand_in.h"

namespace vorax {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class RecoveryTest : public test::TControlTest {
protected:
    void SetUp() override {
        TControlTest::SetUp();
        ASSERT_TRUE(Server.Running());
        Server.Reset();
    }
    void TearDown() override {
        // A test that stopped the server and failed before restarting it would leave it down, so
        // TearDown restarts it for the next test.
        if (!Server.Running())
            Server.Restart();
        TControlTest::TearDown();
    }
    // Uses the second seeded project, at index 1, together with the matching ask number and check
    // code in Init.
    std::string XmGuid() { return Server.Seeded()["projects"][1]["xmguid"]; }
    void Init(TVORAX& control) {
        control.Init(XmGuid(), Server.Rwguid(), Server.AskNo(1), Server.CheckCode(1), Server.BaseUrl());
    }
    std::string StoredData() {
        return nlohmann::json::parse(Server.Control("state", {{"xmguid", XmGuid()}})).value("data", "");
    }
    // Opens the project, types, and closes while the server is down; the recovery package.
    std::filesystem::path CloseWithServerDown() {
        TVORAX control;
        Init(control);
        EXPECT_NE(control.TemplateData(), nullptr);
        test::EditField(control, "T_XM_BASEINFO", "XM_NAME", Gbk("断网时的修改"));
        // The server stops after the edit and before Close, so the save at close cannot reach it;
        // Close returns the recovery package path in GBK, and the server is restarted for the next
        // Init.
        Server.Stop();
        const std::string kept = control.Close();
        EXPECT_FALSE(kept.empty());
        Server.Restart();
        return GbkPath(kept);
    }
    // The project data kept in a package.
    std::string DataIn(const std::filesystem::path& package) {
        test::TTempFolder out;
        EXPECT_GT(TBuildDataFile().ExtractPackage(package, out.Path()), 0);
        // Extracts into a temporary folder and reads data.xml from the demo project's award folder
        // 9.
        return Utf8(ReadFileBytes(*FindIgnoringCase(out / "9", "data.xml")));
    }

    test::TPlatformStandIn& Server = test::TPlatformStandIn::Demo();
};

TEST_F(RecoveryTest, TheEditSurvivesTheCloseAndIsSavedWhenTheUserRestoresIt) {
    const std::filesystem::path package = CloseWithServerDown();
    // The package lies at the path that RecoveryPackagePath gives for the project and task guids.
    EXPECT_EQ(package, RecoveryPackagePath(XmGuid(), Server.Rwguid()));
    ASSERT_TRUE(std::filesystem::exists(package));
    EXPECT_THAT(DataIn(package), HasSubstr("断网时的修改"));
    EXPECT_THAT(StoredData(), Not(HasSubstr("断网时的修改")));

    Ui.Clear();
    // Yes to the restore question at the next Init: the edit comes back, the server stores it, and
    // the package is deleted.
    Ui.QueueAnswer(TMsgResult::Yes);
    TVORAX control;
    Init(control);
    ASSERT_NE(control.TemplateData(), nullptr);
    EXPECT_EQ(Ui.Messages().front().substr(0, Ui.Messages().front().find('|')), "恢复未上传的修改");
    EXPECT_EQ(Utf8(test::FieldValue(control, "T_XM_BASEINFO", "XM_NAME")), "断网时的修改");
    EXPECT_THAT(StoredData(), HasSubstr("断网时的修改"));
    EXPECT_FALSE(std::filesystem::exists(package)) << "removed once the server has the edits";
    EXPECT_THAT(Ui.Messages(), Contains("提示|未上传的修改已恢复，并已保存到服务器。"));
}

TEST_F(RecoveryTest, DeclinedRestoreKeepsThePackageAndShowsTheServerData) {
    const std::filesystem::path package = CloseWithServerDown();
    Ui.Clear();
    // No leaves the server's data on screen and keeps the package with the edit in it.
    Ui.QueueAnswer(TMsgResult::No);
    {
        TVORAX control;
        Init(control);
        ASSERT_NE(control.TemplateData(), nullptr);
        EXPECT_NE(Utf8(test::FieldValue(control, "T_XM_BASEINFO", "XM_NAME")), "断网时的修改");
    }
    EXPECT_TRUE(std::filesystem::exists(package));
    EXPECT_THAT(DataIn(package), HasSubstr("断网时的修改"));
}

TEST_F(RecoveryTest, ARestoreTheServerRefusesKeepsThePackage) {
    const std::filesystem::path package = CloseWithServerDown();
    // The save endpoint answers -1 to the next five requests, so the restore fails and the package
    // must stay; clear then drops the planned answers.
    Server.Control("answer", {{"path", "daomodule/savexmdata.action"}, {"text", "-1"}, {"count", "5"}});
    Ui.Clear();
    Ui.QueueAnswer(TMsgResult::Yes);
    TVORAX control;
    Init(control);
    EXPECT_TRUE(std::filesystem::exists(package));
    Server.Control("clear");
}

} // namespace
} // namespace vorax
