// Host binding: classes, properties, events, named objects, parent programs, errors, budget, dialogs.
#include "script_test_util.h"

#include "base/text.h"
#include "script/standard_library.h"
#include "support/scripted_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace vorax::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A host object with a caption, a tag, cells reached through an indexed default property, and events.
class TButtonStub : public TScriptObject {
public:
    using TScriptObject::TScriptObject;
    std::string Caption;
    std::int64_t Tag = 0;
    std::map<std::int64_t, std::string> Cells;
};

// A downcast for the accessor lambdas. It is valid only for objects created as TButtonStub.
TButtonStub& Button(TScriptObject& o) {
    return static_cast<TButtonStub&>(o);
}

class ScriptProgramTest : public testing::Test {
protected:
    void SetUp() override {
        TScriptClass& cls = F.Engine.AddClass("TcxButton", "TWinControl");
        cls.AddProperty(
            "Caption", [](TScriptObject& o) { return TValue(Button(o).Caption); },
            [](TScriptObject& o, const TValue& v) { Button(o).Caption = v.AsString(); });
        cls.AddProperty(
            "Tag", [](TScriptObject& o) { return TValue(Button(o).Tag); },
            [](TScriptObject& o, const TValue& v) { Button(o).Tag = v.AsInteger(); });
        // The final true makes Cells the default property, so cxBtnOk[4] addresses Cells[4].
        // Reading an unset index inserts an empty string.
        cls.AddIndexedProperty(
            "Cells", [](TScriptObject& o, std::span<TValue> i) { return TValue(Button(o).Cells[i[0].AsInteger()]); },
            [](TScriptObject& o, std::span<TValue> i, const TValue& v) {
                Button(o).Cells[i[0].AsInteger()] = v.AsString();
            },
            true);
        // Fires OnClick with the button as sender. A handler's error goes to HandlerError, not to
        // the calling script, so the script goes on after the call.
        cls.AddMethod("Click", [this](TCallContext& c, TScriptObject& o, std::span<TValue>) {
            o.Fire(c.Engine, "OnClick", {TValue(o.shared_from_this())}, &HandlerError);
            return TValue();
        });
        cls.AddEvent("OnClick");
        cls.AddEvent("OnExit");
        ButtonObject = std::make_shared<TButtonStub>(&cls);
        F.Program.AddObject("cxBtnOk", ButtonObject);
    }

    TScriptFixture F;
    std::shared_ptr<TButtonStub> ButtonObject;
    TScriptError HandlerError;
};

TEST_F(ScriptProgramTest, PropertiesIndexedAndDefaultPropertiesAndTypecasts) {
    // F.Run converts the source to GBK, so Caption is stored as GBK and compared after Utf8. Tag
    // goes from 0 + 41 + 1 = 42, then the with block sets it to 7.
    ASSERT_TRUE(F.Run(R"(
var o: TObject;
begin
  cxBtnOk.Caption := '确定';
  cxBtnOk.Tag := cxBtnOk.Tag + 41 + 1;
  cxBtnOk.Cells[3] := 'c3';
  cxBtnOk[4] := 'c4';
  o := cxBtnOk;
  WriteLn(TcxButton(o).Caption, ' ', cxBtnOk.Cells[4], ' ', o is TcxButton, ' ', o is TWinControl, ' ', o.ClassName);
  with cxBtnOk do begin Caption := Caption + '!'; Tag := 7; end;
end.)")) << F.Error();
    EXPECT_EQ(Utf8(ButtonObject->Caption), "确定!");
    EXPECT_EQ(ButtonObject->Tag, 7);
    EXPECT_EQ(ButtonObject->Cells[3], "c3");
    // Booleans print as True, and ClassName gives the registered class name.
    EXPECT_THAT(F.Output, ElementsAre("确定 c4 True True TcxButton"));
}

TEST_F(ScriptProgramTest, EventsHoldProceduresOfTheParentProgramAndFireWithTheSender) {
    ASSERT_TRUE(F.Compile(R"(
procedure BtnClick(Sender: TObject);
begin
  TcxButton(Sender).Caption := 'clicked';
  WriteLn('click ', TcxButton(Sender).Tag);
end;
begin
end.)")) << F.Error();
    ASSERT_TRUE(F.Program.Run());
    // A second program with F.Program as parent hooks the parent's procedure.
    TScriptProgram events(F.Engine, F.Program);
    events.SetSource("begin\r\ncxBtnOk.OnClick:=@BtnClick;\r\nend.");
    ASSERT_TRUE(events.Compile()) << events.Error().Message;
    ASSERT_TRUE(events.Run()) << events.Error().Message;

    ButtonObject->Tag = 5;
    EXPECT_TRUE(ButtonObject->Fire(F.Engine, "OnClick", {TValue(TObjectRef(ButtonObject))}));
    EXPECT_EQ(ButtonObject->Caption, "clicked");
    EXPECT_THAT(F.Output, ElementsAre("click 5"));
    // Fire returns false when no procedure is assigned to the event.
    EXPECT_FALSE(ButtonObject->Fire(F.Engine, "OnExit", {})) << "nothing assigned";

    // Rebuilding the program leaves the hooked procedure dead, not dangling.
    F.Program.Clear();
    TScriptError error;
    // After Clear the hook fails with an error instead of calling into freed code.
    EXPECT_FALSE(ButtonObject->Fire(F.Engine, "OnClick", {TValue(TObjectRef(ButtonObject))}, &error));
    EXPECT_THAT(error.Message, HasSubstr("no longer exists"));
}

TEST_F(ScriptProgramTest, AHandlerThatRaisesReportsAndTheCallerGoesOn) {
    ASSERT_TRUE(F.Run(R"(
procedure Bad(Sender: TObject);
begin
  raise Exception.Create('handler failed');
end;
begin
  cxBtnOk.OnClick := @Bad;
  cxBtnOk.Click;
  WriteLn('after click');
end.)")) << F.Error();
    EXPECT_EQ(HandlerError.Message, "handler failed");
    EXPECT_EQ(HandlerError.Position(), "4:3");
    EXPECT_THAT(F.Output, ElementsAre("after click"));
}

TEST_F(ScriptProgramTest, HostVariablesConstantsAndFunctions) {
    F.Engine.AddConst("kLimit", TValue(70));
    // AddVariable returns a reference to the value, so the host sees what the script writes.
    TValue& year = F.Program.AddVariable("year", "INTEGER", TValue(2024));
    F.Program.AddVariable("award", "integer", TValue("3"));
    F.Program.AddFunction(
        "Twice", [](TCallContext&, std::span<TValue> a) { return TValue(a[0].AsInteger() * 2); }, 1, 1);
    ASSERT_TRUE(F.Run("begin WriteLn(Twice(kLimit), ' ', year, ' ', IntToStr(award)); year := '2025'; end."))
        << F.Error();
    EXPECT_THAT(F.Output, ElementsAre("140 2024 3"));
    // The script assigns the string '2025', yet the value stays an Integer because year was
    // declared INTEGER.
    EXPECT_EQ(year.Kind(), TValue::Integer);
    EXPECT_EQ(year.Int(), 2025);
}

TEST_F(ScriptProgramTest, StringListRegisteredUnderAnotherAncestorName) {
    // After this, l is EventStringlist holds for a TStringList.
    F.Program.AddStringListClass("EventStringlist");
    ASSERT_TRUE(F.Run(R"(
var l: TStringList;
begin
  l := TStringList.Create;
  l.Add('x');
  WriteLn(l.Count, ' ', l is EventStringlist);
end.)")) << F.Error();
    EXPECT_THAT(F.Output, ElementsAre("1 True"));
}

// Compiles says whether the error comes from Compile or from Run. Position is "line:column".
struct TErrorCase {
    const char* Name;
    const char* Source;
    bool Compiles;
    const char* Position;
    const char* Message;
};

class ScriptErrorTest : public ScriptProgramTest, public testing::WithParamInterface<TErrorCase> {};

TEST_P(ScriptErrorTest, StopsWithMessageAndPosition) {
    const TErrorCase& c = GetParam();
    // A case that compiles must fail at run time; either way the position and message are checked.
    bool ok = F.Compile(c.Source);
    ASSERT_EQ(ok, c.Compiles) << F.Error();
    if (ok) {
        ASSERT_FALSE(F.Program.Run());
    }
    EXPECT_EQ(F.Program.Error().Position(), c.Position) << F.Error();
    EXPECT_THAT(F.Program.Error().Message, HasSubstr(c.Message));
}

// Worked columns: in "  WriteLn('abc);" the opening quote is column 11. In "  WriteLn('中文'); Foo;"
// each GBK character counts as one column, so Foo is at 18. In the recursion case, the inner P of
// "procedure P; begin P; end;" is at 1:20.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptErrorTest,
    testing::Values(
        TErrorCase{"MissingThen", "begin\n  if 1 = 1\n    WriteLn(1);\nend.", false, "3:5", "'THEN' expected"},
        TErrorCase{"MissingEnd", "begin\n  WriteLn(1);\n", false, "3:1", "'END' expected"},
        TErrorCase{"UnterminatedString", "begin\n  WriteLn('abc);\nend.", false, "2:11", "Unterminated string"},
        TErrorCase{"IllegalCharacter", "begin\n  x ? 1;\nend.", false, "2:5", "Illegal character"},
        TErrorCase{"UndeclaredAfterChinese", "begin\n  WriteLn('中文'); Foo;\nend.", false, "2:18", "'Foo'"},
        TErrorCase{"WrongArgumentCount", "begin\n  WriteLn(Copy('a'));\nend.", false, "2:15", "Not enough"},
        TErrorCase{"UnknownMember", "begin\n  cxBtnOk.Captoin := 'x';\nend.", true, "2:11", "'Captoin'"},
        TErrorCase{"NilObject", "var l: TStringList;\nbegin\n  l.Add('x');\nend.", true, "3:5", "nil"},
        TErrorCase{"TypeMismatch", "var i: Integer;\nbegin\n  i := 'abc';\nend.", true, "3:3", "Could not convert"},
        TErrorCase{"RangeCheck", "var a: array[1..2] of Integer;\nbegin\n  a[3] := 1;\nend.", true, "3:4", "Range"},
        TErrorCase{"ReadOnlyEventCall", "begin\n  cxBtnOk.OnClick := 5;\nend.", true, "2:11", "procedure"},
        TErrorCase{"Recursion", "procedure P; begin P; end;\nbegin\n  P;\nend.", true, "1:20", "Stack overflow"}),
    [](const testing::TestParamInfo<TErrorCase>& info) { return info.param.Name; });

TEST_F(ScriptProgramTest, EndlessLoopIsStoppedByTheTimeBudget) {
    // The except block does not catch the time budget, so the endless loop still stops. The 5 s
    // bound checks that it stops near the budget. Only the line of the while statement is checked,
    // not the column.
    F.Engine.SetTimeBudget(std::chrono::milliseconds(200));
    auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(F.Run("var i: Integer;\nbegin\n  while True do\n    try i := i + 1; except end;\nend."));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_THAT(F.Program.Error().Message, HasSubstr("ran longer than 200 ms"));
    EXPECT_EQ(F.Program.Error().Position().substr(0, 2), "3:");
    // The engine is usable again afterwards.
    EXPECT_TRUE(F.Run("begin WriteLn('again'); end.")) << F.Error();
}

TEST_F(ScriptProgramTest, DialogsGoThroughTheUserInterfacePort) {
    TScopedScriptedUi ui;
    // The queued No answers the MessageDlg, so 'kept' prints. ShowMessage counts as an interaction
    // too, which makes two.
    ui.QueueAnswer(TMsgResult::No);
    ASSERT_TRUE(F.Run(R"(
begin
  ShowMessage('项目名称尚未填写。');
  if MessageDlg('删除吗？', mtConfirmation, [mbYes, mbNo], 0) = mrNo then
    WriteLn('kept');
end.)")) << F.Error();
    ASSERT_EQ(ui.Interactions().size(), 2u);
    EXPECT_EQ(Utf8(ui.Interactions()[0].Message.Text), "项目名称尚未填写。");
    EXPECT_EQ(ui.Interactions()[1].Message.Buttons, TMsgButtons::YesNo);
    // mtConfirmation maps to the Question icon, and [mbYes, mbNo] to the YesNo buttons.
    EXPECT_EQ(ui.Interactions()[1].Message.Icon, TMsgIcon::Question);
    EXPECT_THAT(F.Output, ElementsAre("kept"));
}

// Two editors' engines in one process: each one's dialogs reach its own port and its scripts
// read its own clock.
TEST(ScriptEngineContextTest, EachEnginesDialogsAndClockAreItsOwn) {
    // processDefault must stay empty, which shows that neither engine falls back to the
    // process-wide port.
    TScopedScriptedUi processDefault;
    TScriptedUi firstPort;
    TScriptedUi secondPort;
    // Each context gives its port and its clock. Now returns the clock value and Date its whole
    // days, so 45000.25 yields 45000. Messages read "title|text".
    TScriptEngine first(TEditorContext{&firstPort, [] { return 45000.25; }});
    TScriptEngine second(TEditorContext{&secondPort, [] { return 46000.5; }});
    for (auto* engine : {&first, &second}) {
        TScriptProgram program(*engine);
        program.SetSource("begin ShowMessage(FloatToStr(Now)); ShowMessage(FloatToStr(Date)); end.");
        ASSERT_TRUE(program.Compile() && program.Run()) << Utf8(program.Error().Message);
    }
    EXPECT_THAT(firstPort.Messages(), ElementsAre("提示|45000.25", "提示|45000"));
    EXPECT_THAT(secondPort.Messages(), ElementsAre("提示|46000.5", "提示|46000"));
    EXPECT_TRUE(processDefault.Interactions().empty());
}

} // namespace
} // namespace vorax::test
