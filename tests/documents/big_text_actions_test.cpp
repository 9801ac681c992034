// The big-text page's rules and its work in local mode, where nothing is sent.
#include "documents/big_text_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "big_text_fixture.h"
#include "model/template_data.h"
#include "server/up_and_load.h"

#include <gmock/gmock.h>

namespace vorax::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Size is in bytes, and the limit given to the rule is in KB.
struct TSizeCase {
    unsigned long long Size;
    const char* Flag;
    bool Allowed;
};

class BigTextSizeRuleTest : public ::testing::TestWithParam<TSizeCase> {};

// The limit is compared in bytes: 2048 KB is 2097152 bytes and is allowed, one byte more is not.
// Flags N and NULL apply the limit and Y lifts it, while any other flag, even an empty or
// lower-case one, refuses every size.
TEST_P(BigTextSizeRuleTest, LimitAppliesOnlyForTheKnownFlags) {
    EXPECT_EQ(BigTextSizeAllowed(GetParam().Size, 2048, GetParam().Flag), GetParam().Allowed);
}

INSTANTIATE_TEST_SUITE_P(Limit2048KB, BigTextSizeRuleTest,
                         ::testing::Values(TSizeCase{2097152, "N", true}, TSizeCase{2097153, "N", false},
                                           TSizeCase{2097152, "NULL", true}, TSizeCase{2097153, "NULL", false},
                                           TSizeCase{2097153, "Y", true}, TSizeCase{50000000, "Y", true},
                                           TSizeCase{1, "", false}, TSizeCase{1, "n", false},
                                           TSizeCase{2097152, "", false}));

// Letters, digits, dash, underscore and dot are kept. Star, tilde and slash are encoded, and the
// second argument chooses plus or %20 for the blank. Each UTF-8 byte becomes its own upper-case
// %XX.
TEST(PercentEncodeNameTest, KeepsOnlyUnreservedBytesAndMapsTheBlankByMode) {
    EXPECT_EQ(PercentEncodeName("a b.pdf", true), "a+b.pdf");
    EXPECT_EQ(PercentEncodeName("a b.pdf", false), "a%20b.pdf");
    EXPECT_EQ(PercentEncodeName("A-z_0.9*~/", true), "A-z_0.9%2A%7E%2F");
    EXPECT_EQ(PercentEncodeName(Utf8(Gbk("简介")), true), "%E7%AE%80%E4%BB%8B");
}

class BigTextLocalTest : public ::testing::Test {
protected:
    // Every action object shares FCopies, so browse copies made by one test go to a single folder.
    TBigTextActions Actions(const TBigTextInputs& inputs) { return TBigTextActions(inputs, FCopies); }

    TScopedScriptedUi FUi;
    TBigTextWork FWork;
    TBrowseCopies FCopies;
};

// On first import the record is named after the form's caption, not the picked file, with a
// 38-character GUID. The copy in the template folder uses the caption plus .Pdf.
TEST_F(BigTextLocalTest, FirstImportMakesTheRecordAndTheLocalCopyWithoutTheCaptionsBlanks) {
    const TBigTextInputs in = FWork.Inputs("SHXY");
    ASSERT_EQ(FWork.Record("4"), nullptr);
    const fs::path picked = WriteFile(FWork.Scratch(), "social.pdf", PdfBytes(3000));
    ASSERT_TRUE(Actions(in).ImportPdf(picked));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示：|导入填写内容成功！"));
    const TBigText* record = FWork.Record("4");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FileName, Gbk("社会效益.pdf"));
    EXPECT_EQ(record->FileType, "PDF");
    EXPECT_EQ(record->Memo, Gbk("3.社会效益"));
    EXPECT_EQ(record->FileSize, 3000);
    EXPECT_EQ(record->FormName, "SHXY");
    EXPECT_EQ(record->AttachID, "204");
    EXPECT_EQ(record->MD5, FileMD5(picked));
    EXPECT_EQ(record->bigTextGuid.size(), 38u);
    EXPECT_EQ(ReadFileBytes(FWork.TemplateFolder() / "3.社会效益.Pdf"), PdfBytes(3000));

    // The KGPJ caption ends in a blank, which is trimmed from the copy's name.
    const TBigTextInputs trailing = FWork.Inputs("KGPJ");
    ASSERT_TRUE(Actions(trailing).ImportPdf(picked));
    EXPECT_TRUE(fs::exists(FWork.TemplateFolder() / "2.客观评价.Pdf"));
    EXPECT_FALSE(fs::exists(FWork.TemplateFolder() / "2.客观评价 .Pdf"));
}

// Reimporting updates the existing record in place: the count and GUID stay the same, while size,
// MD5 and LastTime are refreshed.
TEST_F(BigTextLocalTest, ReimportUpdatesTheOneRecordAndKeepsItsGuid) {
    const TBigTextInputs in = FWork.Inputs("XMJJ");
    const std::string guid = FWork.Record("1")->bigTextGuid;
    const int before = FWork.Data().BigTexts.Count();
    const fs::path picked = WriteFile(FWork.Scratch(), "new.pdf", PdfBytes(7777));
    ASSERT_TRUE(Actions(in).ImportPdf(picked));
    EXPECT_EQ(FWork.Data().BigTexts.Count(), before);
    EXPECT_EQ(FWork.Record("1")->bigTextGuid, guid);
    EXPECT_EQ(FWork.Record("1")->FileSize, 7777);
    EXPECT_EQ(FWork.Record("1")->MD5, FileMD5(picked));
    EXPECT_GT(FWork.Record("1")->LastTime, EncodeDate(2025, 1, 1));
}

struct TRefusedImport {
    const char* Name;
    std::string Bytes;
    const char* Flag;
    const char* Message;
};

class RefusedImportTest : public BigTextLocalTest, public ::testing::WithParamInterface<TRefusedImport> {};

// A refused import leaves no record and no copy, and shows exactly one message.
TEST_P(RefusedImportTest, NothingChangesAndTheUserHearsWhy) {
    TBigTextInputs in = FWork.Inputs("SHXY");
    in.sbnotuploadsize = GetParam().Flag;
    const fs::path picked = WriteFile(FWork.Scratch(), GetParam().Name, GetParam().Bytes);
    EXPECT_FALSE(Actions(in).ImportPdf(picked));
    EXPECT_THAT(FUi.Messages(), ElementsAre(GetParam().Message));
    EXPECT_EQ(FWork.Record("4"), nullptr);
    EXPECT_FALSE(fs::exists(FWork.TemplateFolder() / "3.社会效益.Pdf"));
}

// An empty flag refuses even a 900-byte file with the size message. Flag Y lifts the size check,
// but RTF bytes named .pdf still fail the content check.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedImportTest,
    ::testing::Values(TRefusedImport{"big.pdf", PdfBytes(2097153), "N",
                                     "提示：|您选择的文件大小超过了上传文件的最大限制2048KB，请重新选择文件！"},
                      TRefusedImport{"small.pdf", PdfBytes(900), "",
                                     "提示：|您选择的文件大小超过了上传文件的最大限制2048KB，请重新选择文件！"},
                      TRefusedImport{"renamed.pdf", "{\\rtf1 not a pdf}", "Y",
                                     "提示：|所选文件不是PDF文件，请选择由WORD填写模板转换成的PDF文件！"}));

TEST_F(BigTextLocalTest, TemplateDownloadProposesCaptionAndAskNumberAndOpensOnYes) {
    const TBigTextInputs in = FWork.Inputs("XMJJ");
    // The chosen path has no extension; the download appends .DOC and overwrites the old file
    // there.
    const fs::path target = FWork.Scratch() / "简介";
    WriteFileAtomic(target.string() + ".DOC", "old");
    FUi.QueueFile(target);
    // The queued Yes answers the question at the end of the success message, which opens the saved
    // file.
    FUi.QueueAnswer(TMsgResult::Yes);
    Actions(in).DownloadTemplate();
    ASSERT_EQ(FUi.FileChoices().size(), 1u);
    // The proposed name is the caption followed by the ask number.
    EXPECT_EQ(FUi.FileChoices()[0].FileName, Gbk("二、项目简介20241036030027"));
    const fs::path saved = target.string() + ".DOC";
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(FWork.TemplateFolder() / "项目简介.doc"));
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|\n\r下载WORD模板成功!\n\r保存路径为：" + saved.string() +
                                            "\n\r是否打开下载WORD模板?"));
    EXPECT_EQ(FUi.Interactions().back().Kind, "open-default");
    EXPECT_EQ(FUi.Interactions().back().Text, Gbk(saved.string()));
}

TEST_F(BigTextLocalTest, MissingWordTemplateIsNamedInsteadOfIgnored) {
    TBigTextInputs in = FWork.Inputs("XMJJ");
    // BookMark names the Word template file to copy, here one that does not exist in the template
    // folder.
    in.BookMark = Gbk("没有这个模板.doc");
    FUi.QueueFile(FWork.Scratch() / "x.doc");
    Actions(in).DownloadTemplate();
    EXPECT_THAT(FUi.Messages(),
                ElementsAre("提示|本表的WORD填写模板“没有这个模板.doc”不在模板文件夹中，请更新申报模板后重试！"));
    // Nothing is written at the chosen path when the template is missing.
    EXPECT_FALSE(fs::exists(FWork.Scratch() / "x.doc"));
}

// KGPJ has a copy, SHXY has no record yet, and ZYKJCX has a record whose copy was removed. The two
// messages come in the same order as the calls.
TEST_F(BigTextLocalTest, BrowsingShowsTheLocalCopyOrSaysWhatIsMissing) {
    EXPECT_EQ(Actions(FWork.Inputs("KGPJ")).DocumentToShow(), FWork.TemplateFolder() / "2.客观评价.Pdf");
    EXPECT_EQ(Actions(FWork.Inputs("SHXY")).DocumentToShow(), std::nullopt);
    fs::remove(FWork.TemplateFolder() / "1.主要科技创新.Pdf");
    EXPECT_EQ(Actions(FWork.Inputs("ZYKJCX")).DocumentToShow(), std::nullopt);
    EXPECT_THAT(FUi.Messages(), ElementsAre("提示|请先点击“导入填写内容”按钮，增加PDF文件!", "提示|预览的文件不存在!"));
}

// Each NewCopyPath is a new .Pdf name with a numeric stem from 1000000 up to, but not including,
// 2000000000, inside an owner-only folder. The folder is removed with the owner, even when it
// holds a file.
TEST(BrowseCopiesTest, CopiesLieInAPrivateFolderThatGoesWithTheOwner) {
    fs::path folder;
    {
        TBrowseCopies copies;
        const fs::path first = copies.NewCopyPath();
        const fs::path second = copies.NewCopyPath();
        folder = copies.Folder();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), folder);
        EXPECT_EQ(first.extension(), ".Pdf");
        const long long number = std::stoll(first.stem().string());
        EXPECT_GE(number, 1000000);
        EXPECT_LT(number, 2000000000);
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        WriteFileAtomic(first, "x");
    }
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
} // namespace vorax::test
