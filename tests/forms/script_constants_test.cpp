// The registration module's constants, types and Application, as every program of the editor sees them.
#include "forms/script_constants.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "script/standard_library.h"
#include "scripthost/editor_scripts.h"

namespace vorax {
namespace {

// The constants are registered once per fixture in the shared engine. Each Run then compiles a
// fresh program against that engine.
class ScriptConstantsTest : public ::testing::Test {
protected:
    ScriptConstantsTest() { RegisterScriptConstants(Engine); }
    // What the program writes, one line each, or its error.
    std::string Run(const std::string& source) {
        TScriptProgram program(Engine);
        std::string written;
        // Successive WriteLn lines are joined with "|". Two calls writing 4 and 1 give "4|1".
        RegisterWriteLn(program,
                        [&written](const std::string& line) { written += (written.empty() ? "" : "|") + line; });
        program.SetSource(source);
        // A compile error or a run error both return the message with an "error: " prefix, so a
        // failing case shows up as a mismatched value.
        if (!program.Compile() || !program.Run())
            return "error: " + program.Error().Message;
        return written;
    }
    TScriptEngine Engine;
};

struct TConstantCase {
    const char* Name;
    const char* Value;
};

class ScriptConstantValueTest : public ScriptConstantsTest, public ::testing::WithParamInterface<TConstantCase> {};

// For VK_RETURN the source is "begin WriteLn(VK_RETURN); end." and the expected output is "13".
TEST_P(ScriptConstantValueTest, HasItsStandardValue) {
    EXPECT_EQ(Run(std::string("begin WriteLn(") + GetParam().Name + "); end."), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Constants, ScriptConstantValueTest,
    ::testing::Values(TConstantCase{"VK_RBUTTON", "2"}, TConstantCase{"VK_RETURN", "13"},
                      TConstantCase{"VK_ESCAPE", "27"}, TConstantCase{"VK_NUMPAD7", "103"},
                      TConstantCase{"VK_F1", "112"}, TConstantCase{"VK_F24", "135"}, TConstantCase{"VK_SCROLL", "145"},
                      TConstantCase{"crDefault", "0"}, TConstantCase{"crHandPoint", "-21"},
                      TConstantCase{"crSizeAll", "-22"}, TConstantCase{"bsNone", "0"},
                      TConstantCase{"bsSizeToolWin", "5"}, TConstantCase{"taLeftJustify", "0"},
                      TConstantCase{"taCenter", "2"}, TConstantCase{"mrNone", "0"}, TConstantCase{"mrYesToAll", "10"},
                      TConstantCase{"clRed", "255"}, TConstantCase{"clNavy", "8388608"}, TConstantCase{"alClient", "5"},
                      TConstantCase{"mbMiddle", "2"}, TConstantCase{"ssDouble", "6"}, TConstantCase{"ssBoth", "3"},
                      TConstantCase{"csDropDownList", "2"}, TConstantCase{"poScreenCenter", "4"},
                      TConstantCase{"caFree", "2"}, TConstantCase{"fsStayOnTop", "3"}, TConstantCase{"biHelp", "3"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Enumeration values are written as their ordinals, so alRight gives 4 and caHide gives 1. The set
// variable is only assigned, which checks that its type and literal compile.
TEST_F(ScriptConstantsTest, EnumerationAndSetTypesDeclareVariables) {
    EXPECT_EQ(Run("var a: TAlign; c: TCloseAction; k: TShiftState;\r\n"
                  "begin a := alRight; c := caHide; k := [ssShift, ssCtrl]; WriteLn(a); WriteLn(c); end."),
              "4|1");
}

TEST_F(ScriptConstantsTest, ApplicationNamesTheRunningProgram) {
    EXPECT_NE(Run("begin WriteLn(Application.ExeName); end.").find("vorax_forms_tests"), std::string::npos);
}

// Binds an editor object as Self. The script's assignment of mrOk must reach the C++ field, where
// it reads as 1.
TEST_F(ScriptConstantsTest, TheEditorsModalResultIsWritable) {
    TScriptProgram program(Engine);
    auto editor = std::make_shared<TEditorObject>(&EditorScriptClass(Engine));
    program.AddObject("Self", editor);
    program.SetSource("begin Self.ModalResult := mrOk; end.");
    ASSERT_TRUE(program.Compile() && program.Run()) << program.Error().Message;
    EXPECT_EQ(editor->ModalResult, 1);
}

} // namespace
} // namespace vorax
