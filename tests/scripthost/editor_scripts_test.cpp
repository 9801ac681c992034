/*
 * Tests TEditorScripts over a template with one table T_XM, which holds a single posted record
 * "old". A host class TTestTable has a Touch method that leaves that record half edited. Each test
 * first adds events with AddEvent, then builds TEditorScripts over Engine and Data. It calls
 * AssembleScripts for a form with Names and fires editor events by name. Ui captures every dialog,
 * and the tests check Messages() and Hint().
 */
#include "scripthost/editor_scripts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "model/template_data.h"
#include "scripthost/script_sources.h"
#include "support/scripted_ui.h"

namespace vorax {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A record set the scripts reach through two routines of a test class: Touch puts it into edit state and
// writes a value, as a script does before it posts.
class TTableObject : public TScriptObject {
public:
    // Records is a reference to the record set in Data, so Touch edits the very table the tests
    // inspect.
    TTableObject(const TScriptClass* cls, TMemDataSet& records) : TScriptObject(cls), Records(records) {}
    TMemDataSet& Records;
};

class EditorScriptsTest : public ::testing::Test {
protected:
    EditorScriptsTest() {
        // The table has one text field XM_NAME of size 20 and one posted record "old", so it
        // starts in browse state.
        TTemplateTable& table = Data.Tables.AddNew();
        table.TableName = "T_XM";
        table.RecordSet.AddField("XM_NAME", TFieldType::Text, 20);
        table.RecordSet.Open();
        table.RecordSet.Append();
        table.RecordSet.FieldByName("XM_NAME").SetAsString("old");
        table.RecordSet.Post();
        TScriptClass& cls = Engine.AddClass("TTestTable", "TDataSet");
        // Touch leaves the record in Edit state with "half" not posted. The run-time error test
        // checks that this edit is undone.
        cls.AddMethod("Touch", [](TCallContext&, TScriptObject& self, std::span<TValue>) {
            TMemDataSet& records = static_cast<TTableObject&>(self).Records;
            records.Edit();
            records.FieldByName("XM_NAME").SetAsString("half");
            return TValue();
        });
        // Listed in Names.Objects, so the scripts reach the table as T_XM.
        Names.Objects.emplace_back("T_XM", std::make_shared<TTableObject>(&cls, table.RecordSet));
        Names.AskNo = "20241036030027";
        Names.AwardName = "3";
        Names.AwardCaption = Gbk("省科学技术进步奖");
    }

    // The source is written in UTF-8 and stored as GBK, as template files hold it.
    void AddEvent(const char* form, const char* control, const char* onEvent, const char* name, std::string source) {
        TTemplateEvent& event = Data.Events.AddNew();
        event.FormName = form;
        event.ControlName = control;
        event.OnEvent = onEvent;
        event.EventName = name;
        event.TableSource = Gbk(source);
    }

    TMemDataSet& Records() { return Data.Tables.Items(0).RecordSet; }

    test::TScopedScriptedUi Ui;
    TTemplateData Data;
    TScriptEngine Engine;
    TScriptNames Names;
};

TEST_F(EditorScriptsTest, SourcesFollowTheEventsInFileOrder) {
    AddEvent("TemplateEditForm", "Self", "OnSaveBefore", "FrmSaveBefore", "procedure FrmSaveBefore(Sender: TObject);");
    AddEvent("T_XM_Paper", "dbLW_NAME", "OnExit", "PaperNameExit", "procedure PaperNameExit(Sender: TObject);");
    AddEvent("T_XM_UNIT", "dbDW_CODE", "OnExit", "UnitCodeExit", "procedure UnitCodeExit(Sender: TObject);");
    // The code program holds the editor events and this form's events, each followed by CRLF, then
    // a blank line and an empty main block. T_XM_UNIT's procedure is left out.
    EXPECT_EQ(
        CodeProgramSource(Data.Events, "T_XM_Paper"),
        "procedure FrmSaveBefore(Sender: TObject);\r\nprocedure PaperNameExit(Sender: TObject);\r\n\r\nbegin\r\nend.");
    // The mixed-case form is compiled with its own name but hooked only by the upper-cased one.
    EXPECT_EQ(EventsProgramSource(Data.Events, "T_XM_PAPER"), "begin\r\nself.OnSaveBefore:=@FrmSaveBefore;\r\nend.");
    // Editor hooks come first, in file order, then the form's own hooks.
    EXPECT_EQ(EventsProgramSource(Data.Events, "T_XM_UNIT"),
              "begin\r\nself.OnSaveBefore:=@FrmSaveBefore;\r\ndbDW_CODE.OnExit:=@UnitCodeExit;\r\nend.");
    // With no events, only the empty main block remains.
    EXPECT_EQ(CodeProgramSource(TTemplateEvents(), "X"), "\r\nbegin\r\nend.");
}

TEST_F(EditorScriptsTest, EditorEventsRunWithTheScriptVariables) {
    AddEvent("TemplateEditForm", "Self", "OnLoadAfter", "FrmLoadAfter",
             "procedure FrmLoadAfter(Sender: TObject);\r\nbegin\r\n"
             "  Self.Hint := Curtable + '|' + str + '|' + IntToStr(year) + '|' + theAskNo + '|' + JZ_AWARDNAME;\r\n"
             "  if str = IntToStr(award) then Self.Hint := Self.Hint + '|same';\r\nend;");
    TEditorScripts scripts(Engine, Data);
    ASSERT_TRUE(scripts.AssembleScripts("T_XM_BASEINFO", "T_XM_BASEINFO", Names));
    EXPECT_TRUE(scripts.Fire("OnLoadAfter"));
    // Curtable is the form name and str is "3". str equals IntToStr(award), so '|same' is
    // appended.
    EXPECT_EQ(Utf8(scripts.Hint()), "T_XM_BASEINFO|3|2013|20241036030027|省科学技术进步奖|same");
    // Firing an event that has no procedure succeeds and does nothing.
    EXPECT_TRUE(scripts.Fire("OnSaveAfter")) << "an event without procedure does nothing";
    EXPECT_TRUE(Ui.Messages().empty());
}

TEST_F(EditorScriptsTest, CompileErrorInAnEditorProcedureFailsEveryFormAndHooksNothing) {
    AddEvent("TemplateEditForm", "Self", "OnSaveBefore", "FrmSaveBefore",
             "procedure FrmSaveBefore(Sender: TObject);\r\nbegin\r\n  Self.Hint := 'x'\r\n  Self.Hint := 'y';\r\nend;");
    TEditorScripts scripts(Engine, Data);
    // The broken editor procedure is in every form's program, so both assemblies fail and each
    // shows one dialog.
    EXPECT_FALSE(scripts.AssembleScripts("T_XM_BASEINFO", "T_XM_BASEINFO", Names));
    EXPECT_FALSE(scripts.AssembleScripts("T_XM_UNIT", "T_XM_UNIT", Names));
    ASSERT_EQ(Ui.Messages().size(), 2u);
    EXPECT_THAT(Ui.Messages()[0], HasSubstr("错误|"));
    EXPECT_THAT(Ui.Messages()[0], HasSubstr("\r\nPosition: 4:"));
    // Fire succeeds but runs nothing, so Hint stays empty.
    EXPECT_TRUE(scripts.Fire("OnSaveBefore"));
    EXPECT_EQ(scripts.Hint(), "") << "nothing was hooked";
}

TEST_F(EditorScriptsTest, RunTimeErrorIsShownOnceAndLeavesNoRecordHalfEdited) {
    AddEvent("TemplateEditForm", "Self", "OnSaveBefore", "FrmSaveBefore",
             "procedure FrmSaveBefore(Sender: TObject);\r\nvar i: Integer;\r\nbegin\r\n  T_XM.Touch;\r\n"
             "  i := StrToInt('abc');\r\nend;");
    TEditorScripts scripts(Engine, Data);
    ASSERT_TRUE(scripts.AssembleScripts("T_XM", "T_XM", Names));
    EXPECT_FALSE(scripts.Fire("OnSaveBefore"));
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_THAT(Ui.Messages()[0], HasSubstr("错误|模板脚本过程 FrmSaveBefore 在第 5 行运行出错"));
    EXPECT_EQ(Records().State(), TDataSetState::Browse);
    EXPECT_EQ(Records().FieldByName("XM_NAME").AsString(), "old");
}

TEST_F(EditorScriptsTest, EndlessEventStopsAtTheTimeBudget) {
    AddEvent("TemplateEditForm", "Self", "OnCheckBefore", "FrmCheckBefore",
             "procedure FrmCheckBefore(Sender: TObject);\r\nbegin\r\n  while True do\r\n    Self.Hint := 'x';\r\nend;");
    // With a 100 ms budget the endless loop is stopped. Empty form names bring in only the
    // TemplateEditForm events.
    Engine.SetTimeBudget(std::chrono::milliseconds(100));
    TEditorScripts scripts(Engine, Data);
    ASSERT_TRUE(scripts.AssembleScripts("", "", Names));
    EXPECT_FALSE(scripts.Fire("OnCheckBefore"));
    EXPECT_EQ(Ui.Messages().size(), 1u);
    // The editor goes on: the next event runs.
    EXPECT_FALSE(scripts.Fire("OnCheckBefore"));
    EXPECT_EQ(Ui.Messages().size(), 2u);
}

TEST_F(EditorScriptsTest, EditorEventsOfAPreviousFormAreUnhookedOnReassembly) {
    AddEvent("TemplateEditForm", "Self", "OnSaveBefore", "FrmSaveBefore",
             "procedure FrmSaveBefore(Sender: TObject);\r\nbegin\r\n  Self.Hint := Self.Hint + 'a';\r\nend;");
    TEditorScripts scripts(Engine, Data);
    ASSERT_TRUE(scripts.AssembleScripts("A", "A", Names));
    ASSERT_TRUE(scripts.AssembleScripts("B", "B", Names));
    EXPECT_TRUE(scripts.Fire("OnSaveBefore"));
    EXPECT_EQ(scripts.Hint(), "a") << "hooked once, not once per assembly";
}

} // namespace
} // namespace vorax
