// Init against the stand-in server: template, data and status, the pages, saving and the header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QToolButton>
#include <QTreeWidget>

#include "base/files.h"
#include "base/text.h"
#include "control/control_header.h"
#include "control/vorax.h"
#include "control_fixture.h"
#include "forms/frm_xm_edit.h"
#include "model/build_data_file.h"
#include "platform_stand_in.h"
#include "server/diagnostic_log.h"

namespace vorax {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class ControlServerTest : public test::TControlTest {
protected:
    // The base SetUp runs first so the folders are redirected. Reset puts the shared server back
    // to its seed, and TakeRequests("") empties its request log so later checks see only this
    // test's requests.
    void SetUp() override {
        TControlTest::SetUp();
        ASSERT_TRUE(Server().Running());
        Server().Reset();
        Server().TakeRequests("");
    }

    // Virtual so that a subclass can point every helper, SetUp included, at another server. SetUp
    // runs after construction, so the override applies there too.
    virtual test::TPlatformStandIn& Server() { return test::TPlatformStandIn::Demo(); }
    // Reads project i's xmguid from the server's seeded JSON.
    std::string XmGuid(int i = 0) { return Server().Seeded()["projects"][i]["xmguid"]; }
    std::string StoredData(int i = 0) {
        // The "state" query answers JSON for one project. Its "data" field, or an empty string
        // when absent, is what the server has stored.
        return nlohmann::json::parse(Server().Control("state", {{"xmguid", XmGuid(i)}})).value("data", "");
    }
    void Init(TVORAX& control, int i = 0) {
        control.Init(XmGuid(i), Server().Rwguid(), Server().AskNo(i), Server().CheckCode(i), Server().BaseUrl());
    }
    // Where the local package for this project and rwguid lives; it exists after a save at close
    // has packed the project.
    std::filesystem::path LocalPackage(int i = 0) {
        return TBuildDataFile::LocalPackagePath(XmGuid(i), Server().Rwguid());
    }
};

TEST_F(ControlServerTest, InitDownloadsTheTemplateFetchesTheDataAndShowsTheEditor) {
    TVORAX control;
    Init(control);
    ASSERT_NE(control.TemplateData(), nullptr) << ::testing::PrintToString(Ui.Messages());
    EXPECT_THAT(Ui.Messages(), IsEmpty());
    EXPECT_THAT(Server().TakeRequests("xmdata/template/"), Not(IsEmpty()))
        << "no local package: the template is fetched";
    EXPECT_EQ(Utf8(test::FieldValue(control, "T_XM_BASEINFO", "XM_NAME")), "城市供水管网漏损智能监测关键技术及应用");
    EXPECT_EQ(control.State().Status.xmiscommit, "N");
    EXPECT_EQ(control.PageCount(), 4);
    EXPECT_EQ(test::VisiblePage(control), "FrmXmEdit");
    EXPECT_EQ(control.Header().SelectedButton(), control.Header().BtnXMText);
    EXPECT_FALSE(control.Header().BtnPreview->isHidden());
    EXPECT_TRUE(control.Header().BtnUpPost->isHidden());
    EXPECT_TRUE(control.Header().BtnCancelPost->isHidden());
    EXPECT_THAT(Ui.WaitTexts(), Contains("正在检查数据，请等待...."));
    EXPECT_THAT(Ui.WaitTexts(), Contains("正在显示项目数据，请等待...."));
    EXPECT_EQ(test::FieldValue(control, "T_XM_BASEINFO", "XM_ASKNO"), Server().AskNo());
    int nodes = 0;
    // The iterator walks every item, nested ones included, so 7 counts all nodes, not only the top
    // level.
    for (QTreeWidgetItemIterator it(control.Editor()->FormTree()); *it; ++it)
        ++nodes;
    EXPECT_EQ(nodes, 7) << "every form of the demo template has its node";
}

TEST_F(ControlServerTest, ACurrentLocalPackageIsUsedWithoutDownload) {
    {
        // Leaving the inner scope destroys the first control, which saves and packs the project at
        // close. The request log is then cleared, so only the second Init's requests are checked:
        // an MD5 query but no template download.
        TVORAX first;
        Init(first);
    }
    ASSERT_TRUE(std::filesystem::exists(LocalPackage())) << "the save at close packs the project";
    Server().TakeRequests("");
    TVORAX second;
    Init(second);
    ASSERT_NE(second.TemplateData(), nullptr);
    const auto requests = Server().TakeRequests("");
    EXPECT_THAT(requests, Not(Contains(HasSubstr("xmdata/template/")))) << ::testing::PrintToString(requests);
    EXPECT_THAT(requests, Contains(HasSubstr("getxmxmlmd5.action")));
}

TEST_F(ControlServerTest, AnOutdatedLocalPackageGetsTheNewTemplate) {
    {
        TVORAX first;
        Init(first);
    }
    const std::string path = Server().Seeded()["task"]["templatePath"];
    // Replaces the version answer with version 9.9.9, the template's own download path and an
    // empty MD5, so the local package no longer counts as current.
    Server().Control("answer", {{"path", "xmdata/gettemplateversion.jsp"},
                                {"text", "Version=9.9.9;Downloadpath=" + Server().Url(path) + ";MD5="}});
    Server().TakeRequests("");
    TVORAX second;
    Init(second);
    ASSERT_NE(second.TemplateData(), nullptr) << ::testing::PrintToString(Ui.Messages());
    EXPECT_THAT(Server().TakeRequests("xmdata/template/"), Not(IsEmpty()));
    // After the new template is installed, no local package remains until the next save writes
    // one.
    EXPECT_FALSE(std::filesystem::exists(LocalPackage())) << "installed into the work folder, written again at save";
}

TEST_F(ControlServerTest, SaveSendsTheEditToTheServer) {
    TVORAX control;
    Init(control);
    test::EditField(control, "T_XM_BASEINFO", "XM_NAME", Gbk("管网监测（修订稿）"));
    control.BtnSaveClick();
    // The edited name must reach the server's stored data right after BtnSaveClick.
    EXPECT_THAT(StoredData(), HasSubstr("管网监测（修订稿）"));
    EXPECT_THAT(Ui.Messages(), IsEmpty());
}

TEST_F(ControlServerTest, ClosingAnOpenProjectSavesItAndRemovesTheWorkFolder) {
    std::filesystem::path work;
    {
        TVORAX control;
        Init(control);
        // Taken while the control lives, because the folder is gone once the control is destroyed.
        work = control.State().WorkFolder;
        test::EditField(control, "T_XM_BASEINFO", "XM_NAME", Gbk("关闭时保存"));
    }
    EXPECT_THAT(StoredData(), HasSubstr("关闭时保存"));
    EXPECT_FALSE(std::filesystem::exists(work));
}

TEST_F(ControlServerTest, ClosingASubmittedProjectSavesNothing) {
    // Marks the project submitted on the server before Init. The explicit save is refused with
    // only that message, and neither it nor the close calls savexmdata.action.
    Server().Control("status", {{"xmguid", XmGuid()}, {"xmiscommit", "Y"}});
    {
        TVORAX control;
        Init(control);
        EXPECT_EQ(control.State().Status.xmiscommit, "Y");
        control.BtnSaveClick();
        EXPECT_THAT(Ui.Messages(), ElementsAre("提示|项目已经提交，不能保存，如果需要修改，请先取消提交"));
    }
    EXPECT_THAT(Server().TakeRequests("savexmdata.action"), IsEmpty());
}

TEST_F(ControlServerTest, IsEditTakesEffectAtTheNextInit) {
    TVORAX readOnly;
    // IsEdit is set before Init. "N" makes tjcommit Y locally while the server's own value stays
    // N. "edit" with project 1 makes sbrecommit Y. Lower-case "n" leaves both N, so the value is
    // compared with its case.
    readOnly.IsEdit("N");
    Init(readOnly);
    EXPECT_EQ(readOnly.State().Status.tjcommit, "Y");
    EXPECT_EQ(readOnly.State().ServerTjcommit, "N");
    TVORAX editMode;
    editMode.IsEdit("edit");
    Init(editMode, 1);
    EXPECT_EQ(editMode.State().Status.sbrecommit, "Y");
    TVORAX lowerN;
    lowerN.IsEdit("n");
    Init(lowerN, 1);
    EXPECT_EQ(lowerN.State().Status.tjcommit, "N");
    EXPECT_EQ(lowerN.State().Status.sbrecommit, "N");
}

TEST_F(ControlServerTest, HeaderButtonsSwitchPagesAndKeepOneSelected) {
    TVORAX control;
    QString clicked;
    // Keeps the last name ClickBtn sends; the about button sends "hello word" and changes no page.
    QObject::connect(&control, &TVORAX::ClickBtn, [&](const QString& name) { clicked = name; });
    Init(control);
    control.Header().BtnXMAttachment->click();
    EXPECT_EQ(control.CurrentPage(), 1);
    EXPECT_EQ(test::VisiblePage(control), "FrmXMAttachment");
    EXPECT_EQ(control.Header().SelectedButton(), control.Header().BtnXMAttachment);
    control.Header().BtnPreview->click();
    EXPECT_EQ(control.CurrentPage(), 2);
    EXPECT_EQ(test::VisiblePage(control), "FrmPreView");
    control.Header().BtnAboutText->click();
    EXPECT_EQ(clicked, "hello word");
    EXPECT_EQ(test::VisiblePage(control), "FrmPreView") << "the about button shows no page";
    control.Header().BtnXMText->click();
    // A second click on the selected button keeps it selected. The "selected" property mirrors
    // which button is selected.
    control.Header().BtnXMText->click();
    EXPECT_EQ(test::VisiblePage(control), "FrmXmEdit");
    EXPECT_EQ(control.Header().SelectedButton(), control.Header().BtnXMText);
    EXPECT_EQ(control.Header().BtnXMText->property("selected").toBool(), true);
    EXPECT_EQ(control.Header().BtnPreview->property("selected").toBool(), false);
}

TEST_F(ControlServerTest, TheLogFollowsInitButNeverHoldsTheCheckCode) {
    // An empty log.ini in the program folder is enough for Init to be logged.
    WriteFileAtomic(ProgramFolder() / "log.ini", "");
    {
        TVORAX control;
        Init(control);
    }
    // Logging is turned off before the log file is read.
    SetLogEnabled(false);
    const std::string log = Utf8(ReadFileBytes(LogFilePath()));
    EXPECT_THAT(log, HasSubstr("开始进入！"));
    EXPECT_THAT(log, HasSubstr("GetXMStatues 获取项目状态成功"));
    // The check code appears only as xmpass=***; its raw value must occur nowhere in the log.
    EXPECT_THAT(log, HasSubstr("xmpass=***"));
    EXPECT_EQ(log.find(Server().CheckCode()), std::string::npos);
}

// The independent sample's template and data arrive and verify as well.
class ControlSampleServerTest : public ControlServerTest {
protected:
    // Sends every helper, and SetUp's reset, to the instance from Get(), which serves the
    // independent sample.
    test::TPlatformStandIn& Server() override { return test::TPlatformStandIn::Get(); }
};

TEST_F(ControlSampleServerTest, InitLoadsTheSampleProject) {
    TVORAX control;
    Init(control);
    ASSERT_NE(control.TemplateData(), nullptr) << ::testing::PrintToString(Ui.Messages());
    EXPECT_EQ(control.PageCount(), 4);
    // Init must make exactly one MD5 request.
    EXPECT_EQ(Server().TakeRequests("getxmxmlmd5.action").size(), 1u);
    EXPECT_EQ(control.State().AwardCode, "3");
}

} // namespace
} // namespace vorax
