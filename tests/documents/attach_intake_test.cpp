// The checks of the attachment intake, run on the sample project's attachment types.
#include "documents/attach_intake.h"

#include "base/files.h"
#include "base/text.h"
#include "documents/documents_test_util.h"
#include "support/scripted_ui.h"

#include <gmock/gmock.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each character is 2 bytes once converted with Gbk, so Chinese(50) becomes 100 bytes, which is
// the description limit.
std::string Chinese(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "汉";
    return text;
}

// The four leading bytes are the standard JPEG start marker, followed by 300 filler bytes: 304
// bytes in all, under 1 KB.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, 'j');
constexpr std::size_t kKB = 1024;

// One row of the table-driven intake checks. Type and Description are converted to GBK only when
// used.
struct TIntakeCase {
    const char* Name;
    const char* Type;        // type box, UTF-8
    const char* FileName;    // the picked file
    std::string Bytes;       // its content
    std::string Description; // UTF-8
    const char* SizeFlag;    // sbnotuploadsize
    // Compared with the scripted UI's recorded message, whose caption and text are joined by a
    // bar.
    const char* Refusal;     // "caption|text" expected, nullptr when accepted
};

// Prints only the case name, so a failing case does not dump its file bytes.
void PrintTo(const TIntakeCase& c, std::ostream* out) {
    *out << c.Name;
}

// Work supplies the sample project's data and folders, and Port records every message box the
// intake shows.
class AttachIntakeCaseTest : public ::testing::TestWithParam<TIntakeCase> {
protected:
    test::TSampleWork Work;
    test::TScopedScriptedUi Port;
};

// Each case goes through the whole intake path: pick a file, open on the project's types, set the
// size flag, take the file, then confirm.
TEST_P(AttachIntakeCaseTest, ChecksInOrderAndCopiesOnlyWhatPasses) {
    const TIntakeCase& c = GetParam();
    const fs::path picked = test::WriteFile(Work.Scratch() / "picked", c.FileName, c.Bytes);
    TAttachIntake intake;
    intake.OpenForTypes(Work.Data());
    // The size flag is set after OpenForTypes and before the file is taken, so the intake reads it
    // during the checks.
    intake.SizeLimitFlag = c.SizeFlag;
    intake.TakePickedFile(picked, Gbk(c.Type));
    const bool accepted = intake.Confirm(Gbk(c.FileName), Gbk(c.Type), Gbk(c.Description));

    // The copy's path comes from the result even on refusal, so the refused branch can show that
    // no copy was made: the intake copies only after every check passes.
    const fs::path copy = Work.AttachmentFolder() / intake.Result().FileSaveName;
    if (!c.Refusal) {
        EXPECT_TRUE(accepted);
        EXPECT_THAT(Port.Messages(), IsEmpty());
        EXPECT_EQ(ReadFileBytes(copy), c.Bytes);
        EXPECT_EQ(intake.Result().Memo, Gbk(c.Description));
    } else {
        EXPECT_FALSE(accepted);
        EXPECT_THAT(Port.Messages(), ElementsAre(c.Refusal));
        EXPECT_FALSE(fs::exists(copy));
    }
}

// Worked size limits with a 2048 KB limit: 2049*1024-1 bytes, divided down to whole KB, is 2048
// and passes, while 2049*1024 is 2049 KB and is refused under flag N. Flag Y and an empty flag
// both let the large file through. In the cut-inside-a-character case, one letter plus fifty
// characters is 1+100 = 101 bytes. A missing type is reported only after the description's length.
INSTANTIATE_TEST_SUITE_P(
    Limits, AttachIntakeCaseTest,
    ::testing::Values(
        TIntakeCase{"SmallPdf", "应用证明", "证明.pdf", test::PdfBytes(), "东湖水务应用证明", "N", nullptr},
        TIntakeCase{"JpgOfAPdfAndJpgType", "应用证明", "scan.JPG", kJpeg, "扫描件", "N", nullptr},
        // 2048 KB limit: 2048 KB and 1023 bytes still count as 2048 KB.
        TIntakeCase{"AtTheSizeLimit", "应用证明", "at.pdf", test::PdfBytes(2049 * kKB - 1), "说明", "N", nullptr},
        TIntakeCase{"AboveTheSizeLimit", "应用证明", "big.pdf", test::PdfBytes(2049 * kKB), "说明", "N",
                    "提示|上传文件超出规定大小！"},
        TIntakeCase{"AboveTheSizeLimitWithoutLimits", "应用证明", "big.pdf", test::PdfBytes(2049 * kKB), "说明", "Y",
                    nullptr},
        TIntakeCase{"AboveTheSizeLimitWithAnyOtherFlag", "应用证明", "big.pdf", test::PdfBytes(2049 * kKB), "说明", "",
                    nullptr},
        // MaxNum " " in the template reads as 0: the type takes no file at all.
        TIntakeCase{"CountLimitZero", "其他证明材料", "other.pdf", test::PdfBytes(), "说明", "N",
                    "提示|该类型附件数量已达上限，不能再增加！"},
        TIntakeCase{"WrongExtension", "经济效益证明", "scan.jpg", kJpeg, "说明", "N",
                    "提示|该类型附件只能上传以下格式的文件：pdf，请重新选择！"},
        TIntakeCase{"RenamedWordFile", "经济效益证明", "report.pdf", "PK\x03\x04 word document", "说明", "N",
                    "提示|report.pdf不是PDF文件（文件内容与扩展名不符），请选择真正的PDF文件！"},
        TIntakeCase{"RenamedPdfAsJpg", "应用证明", "photo.jpg", test::PdfBytes(), "说明", "N",
                    "提示|photo.jpg不是JPG图片（文件内容与扩展名不符），请选择真正的JPG图片！"},
        TIntakeCase{"MissingDescription", "应用证明", "a.pdf", test::PdfBytes(), "", "N",
                    "提示|文件内容不能为空，请填写文件内容！"},
        TIntakeCase{"BlankDescription", "应用证明", "a.pdf", test::PdfBytes(), "   ", "N",
                    "提示|文件内容不能为空，请填写文件内容！"},
        TIntakeCase{"FiftyChineseCharactersAre100Bytes", "应用证明", "a.pdf", test::PdfBytes(), Chinese(50), "N",
                    nullptr},
        // One letter first: the 100th byte is the lead byte of the last character.
        TIntakeCase{"HundredByteCutInsideACharacter", "应用证明", "a.pdf", test::PdfBytes(), "a" + Chinese(50), "N",
                    "提示|文件内容不能超过50个汉字！"},
        TIntakeCase{"FiftyOneChineseCharacters", "应用证明", "a.pdf", test::PdfBytes(), Chinese(51), "N",
                    "提示|文件内容不能超过50个汉字！"},
        // The description's length is checked before the type.
        TIntakeCase{"TooLongBeforeMissingType", "", "a.pdf", test::PdfBytes(), Chinese(51), "N",
                    "提示|文件内容不能超过50个汉字！"},
        TIntakeCase{"MissingType", "", "a.pdf", test::PdfBytes(), "说明", "N",
                    "提示|附件类型不能为空，请选择指定的附件类型！"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fixture for single tests that change the sample data or call the intake more than once.
class AttachIntakeTest : public ::testing::Test {
protected:
    test::TSampleWork Work;
    test::TScopedScriptedUi Port;
};

// With MaxNum 1 and one such file already in the sample, the pick is refused. Raising MaxNum to 2
// on the same intake lets the same Confirm pass, so the count limit is read at Confirm time, not
// fixed by OpenForTypes.
TEST_F(AttachIntakeTest, CountLimitCountsTheTypesFilesAlreadyAttached) {
    Work.Data().AttachInfos.Find(Gbk("经济效益证明"))->MaxNum = 1; // the sample has one such file
    const fs::path picked = test::WriteFile(Work.Scratch(), "b.pdf", test::PdfBytes());
    TAttachIntake intake;
    intake.OpenForTypes(Work.Data());
    intake.TakePickedFile(picked, Gbk("经济效益证明"));
    // The file name is ASCII, so it needs no Gbk conversion.
    EXPECT_FALSE(intake.Confirm("b.pdf", Gbk("经济效益证明"), Gbk("说明")));
    Work.Data().AttachInfos.Find(Gbk("经济效益证明"))->MaxNum = 2;
    EXPECT_TRUE(intake.Confirm("b.pdf", Gbk("经济效益证明"), Gbk("说明")));
    // There is only one message because the second Confirm passes.
    EXPECT_THAT(Port.Messages(), ElementsAre("提示|该类型附件数量已达上限，不能再增加！"));
}

TEST_F(AttachIntakeTest, AcceptedFileIsCopiedUnderAFreshGuidNameKeepingItsExtension) {
    const fs::path picked = test::WriteFile(Work.Scratch(), "验收 意见.PDF", test::PdfBytes());
    TAttachIntake intake;
    intake.OpenForTypes(Work.Data());
    intake.TakePickedFile(picked, Gbk("第三方评价证明"));
    // The type has blanks around it, yet AttachName comes back trimmed, as the later check shows.
    // The file name keeps its blank and its upper-case extension.
    ASSERT_TRUE(intake.Confirm(Gbk("验收 意见.PDF"), Gbk(" 第三方评价证明 "), Gbk("验收意见")));
    const TIntakeResult result = intake.Result();
    // An upper-case GUID in braces, 38 characters long.
    EXPECT_THAT(result.FileGuid, ::testing::MatchesRegex("\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}"));
    // The saved name keeps the picked file's extension case, here .PDF.
    EXPECT_EQ(result.FileSaveName, result.FileGuid + ".PDF");
    EXPECT_EQ(result.FileName, Gbk("验收 意见.PDF"));
    EXPECT_EQ(result.AttachName, Gbk("第三方评价证明"));
    EXPECT_EQ(result.FilePath, picked);
    EXPECT_TRUE(fs::exists(Work.AttachmentFolder() / result.FileSaveName));

    // A second pick makes a new GUID: an earlier copy is never overwritten by a later file.
    intake.TakePickedFile(picked, Gbk("第三方评价证明"));
    EXPECT_NE(intake.Result().FileGuid, result.FileGuid);
}

TEST_F(AttachIntakeTest, AFailedCopyNamesTheFolderAndKeepsTheDialogOpen) {
    const fs::path picked = test::WriteFile(Work.Scratch(), "意见.pdf", test::PdfBytes());
    // A file stands where the attachment folder should be: nothing can be copied into it.
    fs::remove_all(Work.AttachmentFolder());
    // A plain file is written under the folder's own name, so any copy into that folder must fail.
    test::WriteFile(Work.AttachmentFolder().parent_path(), Work.AttachmentFolder().filename().string(), "in the way");
    TAttachIntake intake;
    intake.OpenForTypes(Work.Data());
    intake.TakePickedFile(picked, Gbk("第三方评价证明"));
    EXPECT_FALSE(intake.Confirm(Gbk("意见.pdf"), Gbk("第三方评价证明"), Gbk("验收意见")));
    ASSERT_EQ(Port.Messages().size(), 1u);
    const std::string message = Port.Messages()[0];
    // The message names the picked file, then the folder path, then what the user should check,
    // and Confirm returns false so the dialog stays open.
    EXPECT_THAT(message, ::testing::StartsWith("提示|增加附件意见.pdf失败!\n无法把文件复制到项目的附件文件夹："));
    EXPECT_THAT(message, ::testing::HasSubstr(Work.AttachmentFolder().string()));
    EXPECT_THAT(message, ::testing::EndsWith("请检查磁盘空间和该文件夹的写入权限后重试。"));
}

TEST_F(AttachIntakeTest, MissingFileNameIsTheFirstCheck) {
    TAttachIntake intake;
    intake.OpenForTypes(Work.Data());
    // A blank-only file name counts as missing. The empty type and description raise no message of
    // their own, so the file-name check stops the rest.
    EXPECT_FALSE(intake.Confirm("  ", "", ""));
    EXPECT_THAT(Port.Messages(), ElementsAre("提示|文件名不能为空，请加载指定附件！"));
}

TEST_F(AttachIntakeTest, FixedTypeTakesPdfAndJpgUnderTheGivenSizeWithoutCountLimit) {
    TAttachIntake intake;
    // The last argument acts as a size limit in KB. The 304 + 2048 = 2352 byte JPEG is 2 KB and is
    // refused, while the 304-byte one is 0 KB and passes. No count limit applies to this type.
    intake.OpenForFixedType(Gbk("知识产权证明材料"), Work.Data(), 1);
    // The allowed list is fixed to pdf and jpg whatever type is asked for.
    EXPECT_EQ(intake.AllowedTypes(""), "pdf,jpg");
    const fs::path big = test::WriteFile(Work.Scratch(), "cert.jpg", kJpeg + std::string(2 * kKB, 'x'));
    intake.TakePickedFile(big, Gbk("知识产权证明材料"));
    EXPECT_FALSE(intake.Confirm("cert.jpg", Gbk("知识产权证明材料"), Gbk("证书")));
    const fs::path small = test::WriteFile(Work.Scratch(), "cert2.jpg", kJpeg);
    intake.TakePickedFile(small, Gbk("知识产权证明材料"));
    EXPECT_TRUE(intake.Confirm("cert2.jpg", Gbk("知识产权证明材料"), Gbk("证书")));
    // The single message shows the second Confirm raised none.
    EXPECT_THAT(Port.Messages(), ElementsAre("提示|上传文件超出规定大小！"));
}

// Description mode has no picked file. Only the blank check and the 100-byte limit apply, and the
// first passing description becomes the result's Memo.
TEST_F(AttachIntakeTest, DescriptionModeChecksOnlyTheDescription) {
    TAttachIntake intake;
    intake.OpenForDescription(Gbk("应用证明"), "a.pdf", Gbk("旧说明"));
    EXPECT_FALSE(intake.ConfirmDescription(" "));
    EXPECT_FALSE(intake.ConfirmDescription(Gbk("a" + Chinese(50))));
    EXPECT_TRUE(intake.ConfirmDescription(Gbk("新说明")));
    EXPECT_EQ(intake.Result().Memo, Gbk("新说明"));
    EXPECT_THAT(Port.Messages(),
                ElementsAre("提示|文件内容不能为空，请填写文件内容！", "提示|文件内容不能超过50个汉字！"));
}

} // namespace
} // namespace vorax
