// Each fault of the stand-in at each start-up step: what the user is told, whether the local package
// goes, and that the control stays empty but alive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QToolButton>

#include "base/files.h"
#include "control/control_header.h"
#include "control/vorax.h"
#include "control/vorax_automation.h"
#include "control_fixture.h"
#include "model/build_data_file.h"
#include "platform_stand_in.h"

namespace vorax {
namespace {

using ::testing::Contains;

struct TFaultCase {
    const char* Name;
    bool LocalPackage;   // a package from an earlier session exists
    const char* Path;    // the endpoint the fault hits; nullptr: the template package
    const char* Answer;  // the planned answer, or nullptr for a broken connection
    int Count;           // how many requests get it
    bool AskedForProxy;  // a broken version request offers the proxy (declined)
    const char* Message; // "caption|text" the user sees
    bool PackageRemains;
    bool Loaded; // the project is still shown (the step does not stop Init)
};

const TFaultCase kCases[] = {
    {"VersionBrokenNoPackage", false, "xmdata/gettemplateversion.jsp", nullptr, 2, true,
     "提示|下载数据出错，请关闭客户端重新打开！！", false, false},
    {"VersionBrokenWithPackage", true, "xmdata/gettemplateversion.jsp", nullptr, 2, true,
     "提示|下载数据出错，请关闭客户端重新打开！", false, false},
    {"VersionWithoutVersion", true, "xmdata/gettemplateversion.jsp", "Version=;Downloadpath=;MD5=", 1, false,
     "提示|下载数据出错，请关闭客户端重新打开！", false, false},
    {"TemplateDownloadBroken", false, nullptr, nullptr, 4, false, "提示|下载数据出错，请关闭客户端重新打开！！", false,
     false},
    {"DataBroken", true, "daomodule/getxm.action", nullptr, 2, false, "错误|文件加载出错，请关闭程序后重新加载！",
     false, false},
    {"DataRefused", true, "daomodule/getxm.action", "-4", 1, false, "错误|UpdateXmdata 验证码不一致", false, false},
    {"DigestNeverMatches", true, "daomodule/getxmxmlmd5.action", "xmxml_md5=00000000000000000000000000000000", 1, false,
     "错误|文件加载出错，请关闭程序后重新加载！", false, false},
    {"StatusRefused", true, "daomodule/getxmstate.action", "-4", 1, false, "错误|GetXmStatuesXML验证码不一致", true,
     true},
};

class StartupFaultTest : public test::TControlTest, public ::testing::WithParamInterface<TFaultCase> {
protected:
    void SetUp() override {
        TControlTest::SetUp();
        ASSERT_TRUE(Server.Running());
        Server.Reset();
    }
    void Init(TVORAX& control) {
        control.Init(Server.Seeded()["projects"][0]["xmguid"], Server.Rwguid(), Server.AskNo(), Server.CheckCode(),
                     Server.BaseUrl());
    }
    std::filesystem::path Package() {
        return TBuildDataFile::LocalPackagePath(Server.Seeded()["projects"][0]["xmguid"], Server.Rwguid());
    }

    test::TPlatformStandIn& Server = test::TPlatformStandIn::Demo();
};

TEST_P(StartupFaultTest, ShowsTheCauseAndLeavesTheControlAlive) {
    const TFaultCase& fault = GetParam();
    if (fault.LocalPackage) {
        TVORAX earlier;
        Init(earlier);
        ASSERT_NE(earlier.TemplateData(), nullptr);
    }
    ASSERT_EQ(std::filesystem::exists(Package()), fault.LocalPackage);
    Ui.Clear();
    const std::string count = std::to_string(fault.Count);
    const std::string path =
        fault.Path ? std::string(fault.Path) : Server.Seeded()["task"]["templatePath"].get<std::string>();
    if (fault.Answer)
        Server.Control("answer", {{"path", path}, {"text", fault.Answer}, {"count", count}});
    else
        Server.Control("break", {{"path", path}, {"count", count}});
    if (fault.AskedForProxy)
        Ui.QueueAnswer(TMsgResult::No);

    TVORAX control;
    Init(control);
    EXPECT_THAT(Ui.Messages(), Contains(fault.Message));
    EXPECT_EQ(std::filesystem::exists(Package()), fault.PackageRemains);
    EXPECT_EQ(control.PageCount() > 0, fault.Loaded);
    QString clicked;
    QObject::connect(&control, &TVORAX::ClickBtn, [&](const QString& name) { clicked = name; });
    control.Header().BtnAboutText->click();
    EXPECT_EQ(clicked, "hello word");
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupFaultTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A refused list leaves no list file: Init ends with a failure result through the automation surface.
TEST_F(StartupFaultTest, ARefusedListEndsInitWithAFailureResult) {
    Server.Control("answer", {{"path", "daomodule/getxmpdflist.action"}, {"text", "-2"}});
    auto* automation = new TVORAXAutomation();
    const int status =
        automation->Init(QString::fromStdString(Server.Seeded()["projects"][0]["xmguid"]),
                         QString::fromStdString(Server.Rwguid()), QString::fromStdString(Server.AskNo()),
                         QString::fromStdString(Server.CheckCode()), QString::fromStdString(Server.BaseUrl()));
    EXPECT_NE(status, kSOk);
    EXPECT_THAT(Ui.Messages(), Contains("错误|UpdateAttachDataXML: 项目为空"));
    EXPECT_EQ(automation->Control().PageCount(), 0);
    automation->Release();
}

// A local package that is not a package: the control says so and removes it.
TEST_F(StartupFaultTest, ABrokenLocalPackageIsReportedAndRemoved) {
    std::filesystem::create_directories(Package().parent_path());
    WriteFileAtomic(Package(), "not a package");
    TVORAX control;
    Init(control);
    EXPECT_THAT(Ui.Messages(), Contains("错误|解压文件出错，请关闭程序后重新加载！"));
    EXPECT_FALSE(std::filesystem::exists(Package()));
    EXPECT_EQ(control.PageCount(), 0);
}

} // namespace
} // namespace vorax
