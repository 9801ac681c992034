// Controls as their scripts see them: published properties read and written through the wrappers.
#include "forms/control_script_object.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "forms/build_form_controls.h"
#include "forms/data_source.h"
#include "forms/script_constants.h"
#include "model/template_data.h"
#include "script/standard_library.h"
#include "scripthost/record_set_script.h"
#include "scripthost/script_names.h"
#include "support/scripted_ui.h"

namespace vorax {
namespace {

// A single-record form with a data editor, a currency editor, a button and a list, over T_TEST.
class ControlScriptsTest : public ::testing::Test {
protected:
    // Builds one record, with XM_NAME set to "old" and BN_SALES left empty, and binds it with
    // AutoEdit on. That lets script writes put the record into edit without an explicit Edit call.
    // The template controls must be declared before BuildFormControls reads Form.Controls. Script
    // constants such as clRed must be registered on the engine before any program compiles.
    ControlScriptsTest() {
        Records.AddField("XM_NAME", TFieldType::Text, 40);
        Records.AddField("BN_SALES", TFieldType::Float);
        Records.Open();
        Records.Append();
        Records.FieldByName("XM_NAME").SetAsString("old");
        Records.Post();
        Source.SetDataSet(&Records);
        Source.SetAutoEdit(true);
        // The width 120 is the first value the WidthNumber case reads back.
        Control("TcxDBTextEdit", {{"Name", "dbXM_NAME"}, {"DataBinding.DataField", "XM_NAME"}, {"Width", "120"}});
        Control("TcxDBCurrencyEdit", {{"Name", "dbBN_SALES"}, {"DataBinding.DataField", "BN_SALES"}});
        Control("TcxButton", {{"Name", "cxBtnGo"}, {"Caption", "Go"}});
        // The CRLF-separated text gives the combo two items, and the text "one" makes ItemIndex
        // start at 0.
        Control("TcxComboBox", {{"Name", "cxCmbKind"}, {"Properties.Items.Text", "one\r\ntwo"}, {"Text", "one"}});
        // This name starts with neither db nor cx, so scripts cannot reach it (see the
        // OnlyDbAndCxNames case).
        Control("TcxTextEdit", {{"Name", "eHidden"}});
        Form.FormName = "F_TEST";
        RegisterScriptConstants(Engine);
        // The built widgets go into Panel, where Widget<T> finds them by object name.
        Controls = BuildFormControls(Form, {&Panel, nullptr}, &Source, Gbk("单行自由"));
    }
    // Appends a template control of the given class. Every property, Name included, is stored
    // GBK-encoded; the Name value is also copied into control.Name.
    void Control(const char* className, std::initializer_list<std::pair<const char*, const char*>> properties) {
        auto& control = Form.Controls.Add(std::make_unique<TTemplateFormControl>());
        control.ControlClass = className;
        for (const auto& [name, value] : properties) {
            if (std::string(name) == "Name")
                control.Name = value;
            control.Properties.Add(
                std::make_unique<TTemplateFormControlProperty>(TTemplateFormControlProperty{name, Gbk(value)}));
        }
    }
    // Runs statements as a program's main block; what they write, one line each, or the run's error.
    std::string Run(const std::string& statements) {
        // Each call makes a fresh program on the shared engine. FormScriptNames supplies the
        // form's names, UseBuiltControls binds them to the built controls, and T_TEST is added so
        // scripts can read the record directly.
        TScriptProgram program(Engine);
        TScriptNames names = FormScriptNames(Data, &Form, Engine, false);
        UseBuiltControls(names, Controls, Engine);
        for (const auto& [name, object] : names.Objects)
            program.AddObject(name, object);
        program.AddObject("T_TEST", RecordSetScriptObject(Engine, Records));
        std::string written;
        RegisterWriteLn(program,
                        [&written](const std::string& line) { written += (written.empty() ? "" : "|") + line; });
        // The statements are wrapped in a GBK-encoded begin/end. main block with CRLF line breaks.
        program.SetSource(Gbk("begin\r\n" + statements + "\r\nend."));
        // A failed compile short-circuits, so the run is never attempted; either failure returns
        // "error: " plus the message.
        if (!program.Compile() || !program.Run())
            return "error: " + Utf8(program.Error().Message);
        return Utf8(written);
    }
    // findChild searches Panel recursively by object name and returns nullptr when no such widget
    // is left.
    template <typename T> T* Widget(const char* name) { return Panel.findChild<T*>(name); }

    test::TScopedScriptedUi Ui;
    TScriptEngine Engine;
    TTemplateData Data;
    TMemDataSet Records;
    TDataSource Source;
    TTemplateForm Form;
    QWidget Panel;
    TFormControls Controls;
};

// Name becomes the case's test name, Script holds the statements, and Written is Run's expected
// result.
struct TPropertyCase {
    const char* Name;
    const char* Script;
    const char* Written;
};

class ControlPropertyTest : public ControlScriptsTest, public ::testing::WithParamInterface<TPropertyCase> {};

TEST_P(ControlPropertyTest, ScriptsReadAndWriteThroughTheWrapper) {
    EXPECT_EQ(Run(GetParam().Script), GetParam().Written);
}

// The last argument names each instance by the case's Name field, so those names must be unique
// and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Properties, ControlPropertyTest,
    ::testing::Values(
        TPropertyCase{"TextShowsTheRecord", "WriteLn(dbXM_NAME.Text)", "old"},
        // A script's text reaches the record as if typed.
        TPropertyCase{"TextWritesTheField",
                      "dbXM_NAME.Text := '新名称'; WriteLn(T_TEST.FieldByName('XM_NAME').AsString)", "新名称"},
        TPropertyCase{"EnabledBack", "cxBtnGo.Enabled := False; WriteLn(cxBtnGo.Enabled)", "False"},
        TPropertyCase{"VisibleBack", "dbXM_NAME.Visible := False; WriteLn(dbXM_NAME.Visible)", "False"},
        TPropertyCase{"CaptionBack", "cxBtnGo.Caption := '检查'; WriteLn(cxBtnGo.Caption)", "检查"},
        TPropertyCase{"HintBack", "dbXM_NAME.Hint := '提示'; WriteLn(dbXM_NAME.Hint)", "提示"},
        TPropertyCase{"ColorConstant", "dbXM_NAME.Color := clRed; WriteLn(dbXM_NAME.Color = clRed)", "True"},
        TPropertyCase{"WidthNumber", "WriteLn(dbXM_NAME.Width); dbXM_NAME.Width := 200; WriteLn(dbXM_NAME.Width)",
                      "120|200"},
        TPropertyCase{"ItemIndexChoosesTheItem",
                      "WriteLn(cxCmbKind.ItemIndex); cxCmbKind.ItemIndex := 1; WriteLn(cxCmbKind.Text)", "0|two"},
        TPropertyCase{"CurrencyValueWritesTheField",
                      "dbBN_SALES.Value := 12.5; WriteLn(T_TEST.FieldByName('BN_SALES').AsFloat); "
                      "WriteLn(dbBN_SALES.Value + 1)",
                      "12.5|13.5"},
        TPropertyCase{"EmptyCurrencyIsNullButValueZero",
                      "WriteLn(VarIsNull(dbBN_SALES.EditValue)); WriteLn(dbBN_SALES.Value)", "True|0"},
        TPropertyCase{"StyleColorBack", "dbXM_NAME.Style.Color := clYellow; WriteLn(dbXM_NAME.Style.Color = clYellow)",
                      "True"},
        TPropertyCase{"GroupInAWithStatement",
                      "with dbXM_NAME.Style do Color := clRed; WriteLn(dbXM_NAME.Style.Color = clRed)", "True"},
        TPropertyCase{"UnknownMemberOfAGroup", "dbXM_NAME.Style.Nothing := 1",
                      "error: Undeclared identifier: 'Nothing' in class TcxDBTextEdit.STYLE"},
        TPropertyCase{"ThePanelIsNoParentScriptsSee", "if dbXM_NAME.Parent = nil then WriteLn('none')", "none"},
        TPropertyCase{"CursorConstant", "dbXM_NAME.Cursor := crHandPoint; WriteLn('set')", "set"},
        // Names that do not begin with DB or CX are not objects of the program.
        TPropertyCase{"OnlyDbAndCxNames", "eHidden.Text := 'x'", "error: Undeclared identifier: 'eHidden'"},
        TPropertyCase{"ItemIndexOutOfRange",
                      "try cxCmbKind.ItemIndex := 5; except on E: Exception do WriteLn(E.ClassName); end",
                      "EConvertError"},
        TPropertyCase{"WriteOnlyProperty", "WriteLn(dbXM_NAME.Cursor)", "error: Property 'Cursor' cannot be read"},
        TPropertyCase{"UnknownProperty", "cxBtnGo.Checked := True",
                      "error: Undeclared identifier: 'Checked' in class TcxButton"}),
    [](const auto& info) { return std::string(info.param.Name); });

// An empty result means nothing was written and no error occurred. The widgets show the writes:
// Enabled and Caption on the push button, Text and Properties.ReadOnly on the line edit.
// Style.Font.Color clRed becomes color:#ff0000 in the line edit's style sheet.
TEST_F(ControlScriptsTest, WritesShowOnTheWidgets) {
    EXPECT_EQ(Run("cxBtnGo.Enabled := False; dbXM_NAME.Text := 'abc'; cxBtnGo.Caption := 'Stop'; "
                  "dbXM_NAME.Style.Font.Color := clRed; dbXM_NAME.Properties.ReadOnly := True"),
              "");
    EXPECT_FALSE(Widget<QPushButton>("cxBtnGo")->isEnabled());
    EXPECT_EQ(Widget<QPushButton>("cxBtnGo")->text(), "Stop");
    EXPECT_EQ(Widget<QLineEdit>("dbXM_NAME")->text(), "abc");
    EXPECT_TRUE(Widget<QLineEdit>("dbXM_NAME")->isReadOnly());
    EXPECT_THAT(Widget<QLineEdit>("dbXM_NAME")->styleSheet().toStdString(), ::testing::HasSubstr("color:#ff0000"));
}

// The program is built by hand, not through Run, so the button can be deleted after the names are
// bound but before the run.
TEST_F(ControlScriptsTest, AControlThatIsGoneIsAnErrorNotACrash) {
    TScriptProgram program(Engine);
    TScriptNames names = FormScriptNames(Data, &Form, Engine, false);
    UseBuiltControls(names, Controls, Engine);
    for (const auto& [name, object] : names.Objects)
        program.AddObject(name, object);
    delete Widget<QPushButton>("cxBtnGo");
    program.SetSource("begin cxBtnGo.Enabled := True; end.");
    // Compiling still succeeds because cxBtnGo is still a bound name. Only the run notices that
    // the widget has gone.
    ASSERT_TRUE(program.Compile());
    EXPECT_FALSE(program.Run());
    EXPECT_THAT(program.Error().Message, ::testing::HasSubstr("no longer exists"));
}

} // namespace
} // namespace vorax
