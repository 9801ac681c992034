// The attachment page's requests against the stand-in platform server.
#include "documents/attachment_actions.h"

#include "base/crypto.h"
#include "documents/documents_test_util.h"
#include "model/build_data_file.h"
#include "server/net_url_jk.h"
#include "server/up_and_load.h"
#include "transfer_test.h"

namespace vorax::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each endpoint path is used to choose which recorded requests to take and which answer to plan.
const char* const kUploadPath = "daomodule/uploadxmattachfile.php";
const char* const kDeletePath = "daomodule/deleteattachfile.action";
const char* const kSavePath = "daomodule/saveattachlist.action";

// Runs the attachment actions against the test server that TTransferTest starts, using the sample
// project's local data.
class AttachmentServerTest : public TTransferTest {
protected:
    // The inputs take the first seeded project's GUID and the server's task GUID and check code,
    // so every request matches a record the server knows. LocalMode is turned off so the actions
    // go to the server.
    void SetUp() override {
        TTransferTest::SetUp();
        const auto& project = Server().Seeded()["projects"][0];
        FIn = FWork.LocalInputs();
        FIn.LocalMode = false;
        FIn.BaseURL = Server().BaseUrl();
        FIn.XMGUID = project["xmguid"];
        FIn.RWGUID = Server().Rwguid();
        FIn.XMCheckCode = Server().CheckCode();
    }

    // Asks the server's control channel for the project's state and returns only its attachments
    // array.
    nlohmann::json Stored() const {
        return nlohmann::json::parse(Server().Control("state", {{"xmguid", FIn.XMGUID}}))["attachments"];
    }

    // An accepted intake of a fresh PDF for the type.
    TIntakeResult Intake(const char* type, const char* fileName, const char* memo) {
        // The size grows by 13 bytes with each call (700, 713, 726 and so on), so every intake
        // file has different bytes and a different MD5.
        const fs::path file = WriteFile(FFiles.Path(), fileName, PdfBytes(700 + FIntakes++ * 13));
        TAttachIntake intake;
        intake.OpenForTypes(FWork.Data());
        intake.TakePickedFile(file, Gbk(type));
        // EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(intake.Confirm(Gbk(fileName), Gbk(type), Gbk(memo)));
        return intake.Result();
    }

    TSampleWork FWork;
    TAttachPageInputs FIn;
    int FIntakes = 0;
};

TEST_F(AttachmentServerTest, AddedFileArrivesWithItsMd5AndTheServersListNamesIt) {
    const TIntakeResult added = Intake("应用证明", "a b1.pdf", "第四份应用证明");
    // The edit mode appears in the upload as isedit=edit.
    FIn.IsTJEdit = "edit";
    ASSERT_TRUE(TAttachmentActions(FIn).AddAttachment(added));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|附件上传成功！"));

    const std::string md5 = FileMD5(added.FilePath);
    const auto requests = Server().TakeRequests(kUploadPath);
    ASSERT_EQ(requests.size(), 1u);
    // fid=4 because the sample already holds three files of this type. The file name is
    // percent-encoded, with the blank as %20, and the description follows fileds=, encoded.
    EXPECT_THAT(requests[0], HasSubstr("&rwsort=2&scguid=" + added.FileGuid + "&md5=" + md5 +
                                       "&filetype=pdf&filesize=" + std::to_string(fs::file_size(added.FilePath)) +
                                       "&isedit=edit&filename=a%20b%31.pdf&fid=4&fileds=%"));
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    // The server keeps the MD5 computed from the picked file, so the file must not change between
    // intake and upload.
    EXPECT_EQ(stored[0]["md5"], md5);
    EXPECT_EQ(stored[0]["scguid"], added.FileGuid);
    EXPECT_EQ(stored[0]["des"], "第四份应用证明");

    // A separate list request checks that the server reports the new GUID, not only that it stored
    // it.
    const std::string list = TNetUrlJK().GetUrlText(
        ComposeUrl(FIn.BaseURL, TEndpoint::AttachList,
                   {{"xmguid", FIn.XMGUID}, {"xmpass", FIn.XMCheckCode}, {"rwguid", FIn.RWGUID}}),
        true);
    EXPECT_THAT(list, HasSubstr(added.FileGuid));

    // Items(3) is the fourth file of the type, after the sample's three, so its ID is 4. The type
    // is stored upper case, and AttachID is the type's id in the sample.
    const TAttachFile& file = FWork.Data().AttachFileLists.FindByAttachName(Gbk("应用证明"))->Items(3);
    EXPECT_EQ(file.ID, 4);
    EXPECT_EQ(file.MD5, md5);
    EXPECT_EQ(file.FileType, "PDF");
    EXPECT_EQ(file.AttachID, "2");
    EXPECT_EQ(file.FileSaveName, added.FileSaveName);
}

struct TCodeCase {
    const char* Code;
    const char* Message; // nullptr: accepted without a message of its own
};

// Runs the whole fixture again for each refusal code.
class UploadRefusalTest : public AttachmentServerTest, public ::testing::WithParamInterface<TCodeCase> {};

TEST_P(UploadRefusalTest, RefusedUploadLeavesTheModelAndKeepsTheCopy) {
    const TIntakeResult added = Intake("应用证明", "refused.pdf", "说明");
    // The next upload request is answered with this code instead of being stored.
    PlanAnswer(kUploadPath, GetParam().Code);
    EXPECT_FALSE(TAttachmentActions(FIn).AddAttachment(added));
    EXPECT_THAT(FUi.Messages(), ElementsAre(std::string("提示：|") + GetParam().Message));
    // Three is the sample's count for the type: a refused upload adds nothing to the model, but
    // the local copy made by the intake stays.
    EXPECT_EQ(GuidsOf(FWork.Data(), "应用证明").size(), 3u);
    EXPECT_TRUE(fs::exists(FWork.AttachmentFolder() / added.FileSaveName));
}

INSTANTIATE_TEST_SUITE_P(TableA, UploadRefusalTest,
                         ::testing::Values(TCodeCase{"-1", "传入参数为空！"},
                                           TCodeCase{"-2", "项目不存在，请联系相关管理部门！"},
                                           TCodeCase{"-3", "任务对象为空！"}, TCodeCase{"-4", "任务项目对象为空！"},
                                           TCodeCase{"-5", "项目已经提交，不能上传相关文档！"},
                                           TCodeCase{"-6", "项目验证码错误，请联系相关管理部门！"},
                                           TCodeCase{"-7", "文件MD5不正确，请重新导入填写内容！"},
                                           TCodeCase{"-8", "任务文档为空！"}, TCodeCase{"-9", "任务已经结束！"},
                                           TCodeCase{"-12", "上传附件过程出错，请重新上传！"}));

TEST_F(AttachmentServerTest, InEditModeASubmittedProjectsRefusalCountsAsSuccess) {
    // With sbrecommit set to Y, code -5 for an already submitted project counts as success, so the
    // file is added (3 to 4) and the success message is shown.
    FIn.Status.sbrecommit = "Y";
    PlanAnswer(kUploadPath, "-5");
    EXPECT_TRUE(TAttachmentActions(FIn).AddAttachment(Intake("应用证明", "edit.pdf", "说明")));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|附件上传成功！"));
    EXPECT_EQ(GuidsOf(FWork.Data(), "应用证明").size(), 4u);
}

TEST_F(AttachmentServerTest, DeleteAsksTheServerFirstAndRenumbersTheRest) {
    TAttachmentActions actions(FIn);
    const TIntakeResult first = Intake("经济效益证明", "2024.pdf", "2024年度");
    ASSERT_TRUE(actions.AddAttachment(first));
    ASSERT_TRUE(actions.AddAttachment(Intake("经济效益证明", "2025.pdf", "2025年度")));
    ASSERT_EQ(Stored().size(), 2u);
    // An empty path takes every request recorded so far, so only the delete's requests are counted
    // next.
    Server().TakeRequests("");

    // Before the delete, the group holds the sample file (ID 1), 2024 (ID 2) and 2025 (ID 3).
    // Removing 2024 leaves two files, and 2025 is renumbered from 3 to 2.
    ASSERT_TRUE(actions.Delete("3", first.FileGuid));
    EXPECT_THAT(Server().TakeRequests(kDeletePath), ElementsAre(HasSubstr("POST /" + std::string(kDeletePath))));
    // Only the two uploaded files were on the server, so one is left.
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_NE(Stored()[0]["scguid"], first.FileGuid);
    const TAttachFiles& group = *FWork.Data().AttachFileLists.FindByAttachName(Gbk("经济效益证明"));
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group[0].ID, 1);
    EXPECT_EQ(group[1].ID, 2);
    EXPECT_EQ(group[1].Memo, Gbk("2025年度"));
    // The copy stays in the attachment folder.
    EXPECT_TRUE(fs::exists(FWork.AttachmentFolder() / first.FileSaveName));
}

// The sample's files were never uploaded, so the server answers that the object does not exist.
// Delete shows that message, still removes the file locally (3 to 2) and returns true.
TEST_F(AttachmentServerTest, AFileTheServerNoLongerHasIsRemovedLocallyAfterItsMessage) {
    const std::string guid = GuidsOf(FWork.Data(), "应用证明")[0];
    EXPECT_TRUE(TAttachmentActions(FIn).Delete("2", guid));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|上传文档对象不存在！"));
    EXPECT_EQ(GuidsOf(FWork.Data(), "应用证明").size(), 2u);
}

class DeleteRefusalTest : public AttachmentServerTest, public ::testing::WithParamInterface<TCodeCase> {};

TEST_P(DeleteRefusalTest, RefusedDeleteLeavesModelFileAndIndexUntouched) {
    // The index file's bytes are saved first, so the test can prove a refused delete rewrites
    // nothing.
    const std::string index = ReadFileBytes(FWork.IndexFile());
    const std::vector<std::string> before = GuidsOf(FWork.Data(), "应用证明");
    PlanAnswer(kDeletePath, GetParam().Code);
    EXPECT_FALSE(TAttachmentActions(FIn).Delete("2", before[1]));
    EXPECT_THAT(FUi.Messages(), ElementsAre(std::string("提示：|") + GetParam().Message));
    EXPECT_EQ(GuidsOf(FWork.Data(), "应用证明"), before);
    EXPECT_EQ(ReadFileBytes(FWork.IndexFile()), index);
    // The sample's copies are named by GUID with a lower-case .pdf.
    EXPECT_TRUE(fs::exists(FWork.AttachmentFolder() / (before[1] + ".pdf")));
}

// An unknown code and an empty answer both fall back to the same general failure message.
INSTANTIATE_TEST_SUITE_P(DeleteTable, DeleteRefusalTest,
                         ::testing::Values(TCodeCase{"-1", "传入参数为空！"}, TCodeCase{"-2", "任务对象为空！"},
                                           TCodeCase{"-3", "申报项目为空！"}, TCodeCase{"-4", "检查项目为空！"},
                                           TCodeCase{"-5", "验证码错误！"}, TCodeCase{"-6", "项目已经提交！"},
                                           TCodeCase{"-8", "删除错误！"}, TCodeCase{"-99", "删除附件文件过程出错！"},
                                           TCodeCase{"", "删除附件文件过程出错！"}));

TEST_F(AttachmentServerTest, MoveAndDescriptionReachTheServerWithTheSaveWhichRebuildsThePackage) {
    TAttachmentActions actions(FIn);
    const TIntakeResult added = Intake("应用证明", "new.pdf", "旧说明");
    ASSERT_TRUE(actions.AddAttachment(added));
    // -1 moves the added file from fourth to third place. The next call fails because the first
    // file cannot move further up.
    ASSERT_TRUE(actions.Move(Gbk("应用证明"), added.FileGuid, -1));
    EXPECT_FALSE(actions.Move(Gbk("应用证明"), GuidsOf(FWork.Data(), "应用证明")[0], -1));
    ASSERT_TRUE(actions.SetDescription("2", added.FileGuid, Gbk("新说明")));
    // Move and SetDescription only change the model: the server still holds the upload-time order
    // of 4 until Save.
    EXPECT_EQ(Stored()[0]["scsort"], 4); // nothing sent before the save
    Server().TakeRequests("");
    FUi.Clear();

    // Save returns "1" on success and shows three wait texts in order: saving, uploading,
    // processing.
    EXPECT_EQ(actions.Save(), "1");
    EXPECT_THAT(FUi.WaitTexts(),
                ElementsAre("正在保存文件，请等待.....", "正在上传文件，请等待.....", "正在处理文件，请等待....."));
    EXPECT_EQ(Server().TakeRequests(kSavePath).size(), 1u);
    // A single save request carries the new order (3) and the new description.
    EXPECT_EQ(Stored()[0]["scsort"], 3);
    EXPECT_EQ(Stored()[0]["des"], "新说明");
    const std::string index = Utf8(ReadFileBytes(FWork.IndexFile()));
    // The index file is rewritten in GBK, so it is converted before searching.
    EXPECT_THAT(index, HasSubstr("ID=\"3\" FileName=\"new.pdf\" FileType=\"PDF\""));
    EXPECT_THAT(index, HasSubstr("Memo=\"新说明\""));
    // The package is rebuilt at the local package path only after the server accepts the save.
    const fs::path package = TBuildDataFile::LocalPackagePath(FIn.XMGUID, FIn.RWGUID);
    ASSERT_TRUE(fs::exists(package));
    const std::vector<std::string> moved = GuidsOf(FWork.Data(), "应用证明");
    EXPECT_EQ(moved[2], added.FileGuid);
}

class SaveRefusalTest : public AttachmentServerTest, public ::testing::WithParamInterface<TCodeCase> {};

TEST_P(SaveRefusalTest, RefusedSaveKeepsTheWrittenIndexAndBuildsNoPackage) {
    // The first file of the first type is edited in place, so the index written by Save must
    // contain the new memo.
    FWork.Data().AttachFileLists[0][0].Memo = Gbk("改过的说明");
    PlanAnswer(kSavePath, GetParam().Code);
    // Save returns the server's code itself on refusal, not "1".
    EXPECT_EQ(TAttachmentActions(FIn).Save(), GetParam().Code);
    EXPECT_THAT(FUi.Messages(), ElementsAre(std::string("提示：|") + GetParam().Message));
    // The index is written before the request, so it keeps the edit even when the save is refused,
    // but no package is built.
    EXPECT_THAT(Utf8(ReadFileBytes(FWork.IndexFile())), HasSubstr("改过的说明"));
    EXPECT_FALSE(fs::exists(TBuildDataFile::LocalPackagePath(FIn.XMGUID, FIn.RWGUID)));
}

INSTANTIATE_TEST_SUITE_P(SaveTable, SaveRefusalTest,
                         ::testing::Values(TCodeCase{"-1", "参数为空！"}, TCodeCase{"-2", "项目为空！"},
                                           TCodeCase{"-3", "验证码错误！"}, TCodeCase{"-4", "项目已经提交！"},
                                           TCodeCase{"-5", "XML解析错误！"}, TCodeCase{"-6", "数据更新错误！"},
                                           TCodeCase{"-7", "保存附件索引信息过程出错！"}));

TEST_F(AttachmentServerTest, OpenCopyDownloadsBesideTheWorkFolderUnderAPlainName) {
    const TIntakeResult added = Intake("应用证明", "open.pdf", "说明");
    ASSERT_TRUE(TAttachmentActions(FIn).AddAttachment(added));
    TAttachFile row = FWork.Data().AttachFileLists.FindByAttachName(Gbk("应用证明"))->Items(3);
    // The row is a copy, so changing FileName leaves the model untouched.
    row.FileName = "../../open.pdf"; // an index from elsewhere must not place the download elsewhere
    FUi.Clear();
    TAttachmentActions(FIn).OpenCopy(row);
    // Only the last part of the file name is used, placed in the scratch folder beside the work,
    // with the file type appended as the extension.
    const fs::path target = FWork.Scratch() / "open.pdf.PDF";
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(added.FilePath));
    ASSERT_FALSE(FUi.Interactions().empty());
    EXPECT_EQ(FUi.Interactions().back().Kind, "open-default");
    // The downloaded file is opened with its GBK path.
    EXPECT_EQ(FUi.Interactions().back().Text, PathToGbk(target));
}

// In local mode every action still changes the model and index, but no request, message or package
// is made. One add and one delete leave the sample's three files, and the copy is still opened.
TEST_F(AttachmentServerTest, LocalModeSendsNothingAtAll) {
    FIn.LocalMode = true;
    TAttachmentActions actions(FIn);
    const TIntakeResult added = Intake("应用证明", "local.pdf", "本地");
    ASSERT_TRUE(actions.AddAttachment(added));
    ASSERT_TRUE(actions.Move(Gbk("应用证明"), added.FileGuid, -1));
    ASSERT_TRUE(actions.SetDescription("2", added.FileGuid, Gbk("本地说明")));
    ASSERT_TRUE(actions.Delete("2", GuidsOf(FWork.Data(), "应用证明")[0]));
    EXPECT_EQ(actions.Save(), "1");
    actions.OpenCopy(FWork.Data().AttachFileLists.FindByAttachName(Gbk("应用证明"))->Items(0));

    EXPECT_THAT(Server().TakeRequests(""), IsEmpty());
    EXPECT_THAT(FUi.Messages(), IsEmpty());
    EXPECT_EQ(GuidsOf(FWork.Data(), "应用证明").size(), 3u);
    EXPECT_THAT(Utf8(ReadFileBytes(FWork.IndexFile())), HasSubstr("本地说明"));
    EXPECT_FALSE(fs::exists(TBuildDataFile::LocalPackagePath(FIn.XMGUID, FIn.RWGUID)));
    EXPECT_EQ(FUi.Interactions().back().Kind, "open-default");
}

} // namespace
} // namespace vorax::test
