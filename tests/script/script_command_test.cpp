// `vorax script run|check` as a user runs it: UTF-8 or GBK files, defines, dialogs on stdout, exit codes.
#include "script_test_util.h"

#include "base/files.h"
#include "base/text.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax::test {
namespace {

class ScriptCommandTest : public testing::Test {
protected:
    int Vorax(const std::string& args, const std::string& source, std::string& output, bool gbk = false) {
        std::filesystem::path file = Temp / "script.pas";
        WriteFileAtomic(file, gbk ? Gbk(source) : source);
        return RunCommand(std::string("'") + VORAX_CLI_PROGRAM + "' script " + args + " '" + file.string() + "' 2>&1",
                          output);
    }
    // A fresh folder for each test; every call overwrites script.pas in it.
    TTempFolder Temp;
};

TEST_F(ScriptCommandTest, RunPrintsWriteLnAndDialogsInUtf8) {
    std::string out;
    EXPECT_EQ(Vorax("run --define who=世界 --define n=3", R"(uses SysUtils;
begin
  WriteLn(Length(who), ' ', n + 1);
  ShowMessage('你好，' + who);
  if MessageDlg('继续？', mtConfirmation, [mbYes, mbNo], 0) = mrYes then WriteLn('yes');
end.)",
                    out),
              0);
    // Length(who) is 4 because 世界 is two GBK characters of two bytes each, and n + 1 is 4. Dialogs
    // print their text on stdout, and the confirmation comes back mrYes in this run.
    EXPECT_EQ(out, "4 4\n你好，世界\n继续？\nyes\n");
}

TEST_F(ScriptCommandTest, GbkFilesAreTakenAsTheyAre) {
    std::string out;
    EXPECT_EQ(Vorax("run --gbk", "begin WriteLn(Length('中文'), '中文'); end.", out, true), 0);
    // Length counts GBK bytes: two characters give 4.
    EXPECT_EQ(out, "4中文\n");
    EXPECT_EQ(Vorax("run", "begin WriteLn('中文'); end.", out, true), 65) << "GBK bytes are not UTF-8";
}

TEST_F(ScriptCommandTest, AByteOrderMarkBeforeUtf8IsSkipped) {
    std::string out;
    EXPECT_EQ(Vorax("run",
                    "\xEF\xBB\xBF"
                    "begin\n  WriteLn('中文');\nend.",
                    out),
              0)
        << out;
    EXPECT_EQ(out, "中文\n");
}

TEST_F(ScriptCommandTest, ExitCodesAndPositions) {
    std::string out;
    // Exit codes: 0 for success, 65 for compile errors or input that is not valid UTF-8, 70 for
    // run-time errors.
    EXPECT_EQ(Vorax("check", "begin\n  x := 1;\nend.", out), 65);
    EXPECT_NE(out.find("script.pas:2:3: error: Undeclared identifier: 'x'"), std::string::npos) << out;
    EXPECT_EQ(Vorax("check", "begin\n  WriteLn(1);\nend.", out), 0) << out;
    // The global i starts at 0, so 1 div i fails at 4:3. Output printed before the error stays in
    // the output.
    EXPECT_EQ(Vorax("run", "var i: Integer;\nbegin\n  WriteLn('a');\n  i := 1 div i;\nend.", out), 70);
    EXPECT_NE(out.find("a\n"), std::string::npos);
    EXPECT_NE(out.find("script.pas:4:3: run-time error: Division by zero"), std::string::npos) << out;
}

} // namespace
} // namespace vorax::test
