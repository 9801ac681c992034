/*
 * Tests the attachment intake rules: how an extension list becomes two filter strings, how
 * extensions are matched without regard to letter case, how byte counts round down to kilobytes,
 * how file content is checked for known formats, and how a file held open by another process is
 * refused. The last test starts a shell child that keeps the file open for appending. It waits
 * until the child's /proc fd table lists the file, then ends the child when the scope closes, so
 * the in-use refusal and the later count-limit refusal both show up, in that order.
 */
#include "documents/intake_rules.h"

#include "base/text.h"
#include "documents/attach_intake.h"
#include "documents/documents_test_util.h"
#include "support/scripted_ui.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// The child shell gets this process's environment by passing environ to posix_spawnp.
extern char** environ;

namespace vorax {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Each row holds a types list, the file-dialog filter expected from it, and the space-separated
// filter expected from it.
struct TFilterCase {
    const char* Types;
    const char* Filter;
    const char* Port;
};

class FileFilterTest : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(FileFilterTest, ExtensionsSplitAtCommasAndBlanks) {
    EXPECT_EQ(FileFilter(GetParam().Types), GetParam().Filter);
    EXPECT_EQ(PortFilter(GetParam().Types), GetParam().Port);
}

// The blank-only list " , " gives empty strings just as the empty list does, so empty entries
// between commas are dropped.
INSTANTIATE_TEST_SUITE_P(Types, FileFilterTest,
                         ::testing::Values(TFilterCase{"pdf,jpg", "(*.pdf;*.jpg)|*.pdf;*.jpg", "(*.pdf *.jpg)"},
                                           TFilterCase{"pdf, jpg", "(*.pdf;*.jpg)|*.pdf;*.jpg", "(*.pdf *.jpg)"},
                                           TFilterCase{"pdf", "(*.pdf)|*.pdf", "(*.pdf)"}, TFilterCase{"", "", ""},
                                           TFilterCase{" , ", "", ""}));

TEST(IntakeRulesTest, ExtensionsCompareWithoutLetterCase) {
    EXPECT_TRUE(ExtensionAllowed("a.PDF", "pdf,jpg"));
    EXPECT_TRUE(ExtensionAllowed("a.b.Jpg", "pdf, jpg"));
    EXPECT_FALSE(ExtensionAllowed("a.pdf.exe", "pdf"));
    // A name with no dot is refused even when it spells an allowed extension, while the next case
    // shows that an empty list lets any name through.
    EXPECT_FALSE(ExtensionAllowed("pdf", "pdf"));
    EXPECT_TRUE(ExtensionAllowed("notes.txt", ""));
    // SizeInKB truncates: 1023 bytes give 0 and 2048 give 2.
    EXPECT_EQ(SizeInKB(1023), 0);
    EXPECT_EQ(SizeInKB(2048), 2);
}

TEST(IntakeRulesTest, ContentIsCheckedWhereTheFormatIsKnown) {
    test::TTempFolder folder;
    const fs::path pdf = test::WriteFile(folder.Path(), "x.bin", test::PdfBytes());
    const fs::path text = test::WriteFile(folder.Path(), "y.bin", "plain text");
    // The four-byte prefix written here is accepted as content for a .JPEG name but not for a .PDF
    // name.
    const fs::path jpeg = test::WriteFile(folder.Path(), "z.bin", std::string("\xFF\xD8\xFF\xDB", 4) + "data");
    EXPECT_EQ(ContentMismatch(pdf, "a.pdf"), "");
    EXPECT_EQ(ContentMismatch(jpeg, "a.JPEG"), "");
    EXPECT_NE(ContentMismatch(text, "a.PDF"), "");
    EXPECT_NE(ContentMismatch(pdf, "a.jpg"), "");
    // Other types are not looked into.
    EXPECT_EQ(ContentMismatch(text, "a.png"), "");
}

// Another program that keeps the file open for writing while the test runs.
class TWriter {
public:
    explicit TWriter(const fs::path& file) {
        // $0 is the file path passed as the fourth argv entry. fd 3 opens it for appending, then
        // exec turns the shell into sleep, so the pid and the open fd stay the same.
        const std::string script = "exec 3>>\"$0\"; exec sleep 30";
        const char* argv[] = {"sh", "-c", script.c_str(), file.c_str(), nullptr};
        posix_spawnp(&FPid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ);
        // Polls up to 100 times at 20 ms, about two seconds in all, until the child's fd table
        // shows the file. If the file never shows up, the constructor returns anyway.
        for (int i = 0; i < 100 && !Holds(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~TWriter() {
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }

private:
    bool Holds(const fs::path& file) const {
        std::error_code error;
        // Each entry under /proc/<pid>/fd is a symlink to an open file. Errors go into `error`
        // instead of being thrown, so a process that is gone just yields false.
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(FPid) + "/fd", error))
            if (fs::equivalent(fs::read_symlink(fd.path(), error), file, error))
                return true;
        return false;
    }
    pid_t FPid = -1;
};

TEST(IntakeInUseTest, APdfHeldOpenByAnotherProgramIsRefusedBeforeAnyLimit) {
    test::TSampleWork work;
    test::TScopedScriptedUi port;
    const fs::path file = test::WriteFile(work.Scratch(), "report.PDF", test::PdfBytes());
    TAttachIntake intake;
    intake.OpenForTypes(work.Data());
    intake.TakePickedFile(file, Gbk("其他证明材料")); // a type that takes no file at all
    {
        TWriter writer(file);
        EXPECT_FALSE(intake.Confirm("report.PDF", Gbk("其他证明材料"), Gbk("说明")));
    }
    // Once the writer has ended, the same Confirm is refused again, now for the type's count
    // limit. The message order shows the in-use check ran before the limit.
    EXPECT_FALSE(intake.Confirm("report.PDF", Gbk("其他证明材料"), Gbk("说明")));
    EXPECT_THAT(port.Messages(),
                ElementsAre("提示|report.PDF文件正在使用，请先关闭！", "提示|该类型附件数量已达上限，不能再增加！"));
}

} // namespace
} // namespace vorax
