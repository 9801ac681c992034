/*
 * Drives TFrmXmEdit over a private copy of the award3 sample project. SetUp copies and loads the
 * project, clears its script events and fills the editor inputs. Each test then adds the script
 * events it needs, calls Load to build the tree and editor, and picks forms by the caption of
 * their tree node. Checks read the form tree, the current frame's records, button states, Data.xml
 * on disk, and the dialogs captured by the scripted UI. Frames come from MakeFrame, so
 * document-type forms get a bare page and every other form gets a real form frame.
 */
#include "forms/frm_xm_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/text.h"
#include "forms/form_frame.h"
#include "forms/record_frame.h"
#include "model/build_main.h"
#include "model/template_data.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/support/qt_test.h"

namespace vorax {
namespace {

using ::testing::Contains;

// The document page of a "大文本" form lives above the form engine; here a plain page stands in for it.
class TDocumentStandIn : public TEditorFrame {
public:
    // The page is a new QWidget parented to the given parent, so Qt deletes it with that parent;
    // the class itself never deletes FWidget.
    explicit TDocumentStandIn(QWidget* parent) : FWidget(new QWidget(parent)) {}
    QWidget* Widget() override { return FWidget; }
    // A document page has no records, no edit panel and no grid, so Records(), Shown and Button
    // checks are only meaningful on the other forms.
    TRecordFrame* Records() override { return nullptr; }
    QWidget* EditPanel() override { return nullptr; }
    bool GridVisible() const override { return false; }
    void HideGrid() override {}
    void LendPickers(QTreeWidget*, QTreeWidget*, QPlainTextEdit*) override {}

private:
    QWidget* FWidget;
};

// This is the frame factory handed to the editor. The form type is compared after UpperAscii
// against the GBK bytes of 大文本, matching the GBK text held by the model; any other type goes to
// MakeFormFrame with the same arguments.
std::unique_ptr<TEditorFrame> MakeFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                        TFrameItem& item, QWidget* parent) {
    if (UpperAscii(form.FormType) == Gbk("大文本"))
        return std::make_unique<TDocumentStandIn>(parent);
    return MakeFormFrame(data, form, entry, item, parent);
}

// The filled sample project, in a work folder of its own, opened in the editor in local mode. The sample's
// own scripts are replaced by the test's.
class FrmXmEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole project folder is copied recursively so that saves write Data.xml under the
        // temp folder and the shared sample stays as it was.
        fs::copy(test::SharedSamples() / "award3" / "project", Work.Path(), fs::copy_options::recursive);
        // Appending an empty element to a std::filesystem path adds a trailing separator, so the
        // loader receives the folder path ending in a separator.
        Awards = TBuildMain().LoadProject(Work.Path() / "", "");
        ASSERT_TRUE(Awards);
        // With the sample's scripts cleared, only the events a test adds run. The test of the
        // sample's own procedures reloads the project to get them back.
        Data().Events.Clear();
        // Subfolder 3 is the one holding Data.xml, BigTextData.xml and the rest of the project
        // data.
        Editor.Inputs.ProjectFolder = Work.Path() / "3" / "";
        Editor.Inputs.LocalMode = true;
        Editor.Inputs.AskNo = "20241036030027";
        Editor.Inputs.XMYear = "2024";
    }

    TTemplateData& Data() { return Awards->Items(0); }
    // The tree is created before the data is loaded into the editor. Every test adds its events
    // before calling this.
    void Load() {
        Editor.CreateTree();
        Editor.LoadEditor(&Data(), "", Awards.get());
    }
    void AddEditorEvent(const char* onEvent, const char* name, const std::string& body) {
        TTemplateEvent& event = Data().Events.AddNew();
        event.FormName = "TemplateEditForm";
        event.ControlName = "Self";
        event.OnEvent = onEvent;
        event.EventName = name;
        event.TableSource =
            Gbk("procedure " + std::string(name) + "(Sender: TObject);\r\nbegin\r\n" + body + "\r\nend;");
    }
    void AddControlEvent(const char* form, const char* control, const char* onEvent, const char* name,
                         const std::string& body) {
        TTemplateEvent& event = Data().Events.AddNew();
        event.FormName = form;
        event.ControlName = control;
        event.OnEvent = onEvent;
        event.EventName = name;
        event.TableSource =
            Gbk("procedure " + std::string(name) + "(Sender: TObject);\r\nbegin\r\n" + body + "\r\nend;");
    }
    // Shows the editor on a form so that its widgets take the focus as a user's would.
    void ShowOn(const char* caption) {
        // The window must really be active for focus-in and focus-out to reach the controls. An
        // ASSERT failure here returns only from this helper, and gtest marks the test failed.
        Editor.resize(1200, 800);
        Editor.show();
        Editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
        Editor.SelectForm(Node(caption));
        // Lets the newly selected frame's widgets be laid out and take focus before the test types
        // into them.
        QApplication::processEvents();
    }
    template <typename T> T* Shown(const char* name) {
        // Searches only the current frame's edit panel by object name. A miss is a non-fatal
        // failure that names the widget, and the null result is returned to the caller.
        T* widget = Editor.CurrentFrame()->EditPanel()->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    std::vector<std::string> NodeTexts() const {
        std::vector<std::string> texts;
        // QTreeWidgetItemIterator visits every item in pre-order, nested ones included, so the
        // count of 15 below covers all levels.
        for (QTreeWidgetItemIterator it(Editor.FormTree()); *it; ++it)
            texts.push_back((*it)->text(0).toStdString());
        return texts;
    }
    QTreeWidgetItem* Node(const char* caption) const {
        // The first node whose column-0 text equals the UTF-8 caption wins. With no match the
        // failure is recorded and null is returned, which SelectForm then receives.
        for (QTreeWidgetItemIterator it(Editor.FormTree()); *it; ++it)
            if ((*it)->text(0) == QString::fromUtf8(caption))
                return *it;
        ADD_FAILURE() << "no node " << caption;
        return nullptr;
    }
    QPushButton* Button(const char* name) { return test::Child<QPushButton>(Editor, name); }

    // Members are destroyed in reverse order, so Editor goes first while Engine, Awards, Work and
    // the scripted UI are still alive. Engine must be declared before Editor, which takes it in
    // its constructor.
    test::TScopedScriptedUi Ui;
    test::TTempFolder Work;
    std::unique_ptr<TTemplateAWards> Awards;
    TScriptEngine Engine;
    TFrmXmEdit Editor{Engine, MakeFrame};
};

TEST_F(FrmXmEditTest, EveryNodeOfTheTreeShowsItsFormWithTheSampleData) {
    Load();
    // The sample's tree has 15 nodes in all.
    ASSERT_EQ(NodeTexts().size(), 15u);
    for (QTreeWidgetItemIterator it(Editor.FormTree()); *it; ++it) {
        // Every node, including ones without a frame of their own, must leave some frame current.
        Editor.SelectForm(*it);
        ASSERT_NE(Editor.CurrentFrame(), nullptr) << (*it)->text(0).toStdString();
    }
    // A single-record form shows no grid: its record buttons are off while it is edited.
    Editor.SelectForm(Node("一、项目基本情况"));
    // The single-record form is in edit state, yet its insert and navigation buttons are disabled.
    EXPECT_TRUE(Editor.CurrentFrame()->Records()->EditState());
    EXPECT_FALSE(Button("BtnInsertRecord")->isEnabled());
    EXPECT_FALSE(Button("btnPrior")->isEnabled());
    Editor.SelectForm(Node("四、主要完成人情况"));
    EXPECT_EQ(Editor.CurrentItem()->FormName, "T_XM_PERSON");
    TRecordFrame* persons = Editor.CurrentFrame()->Records();
    ASSERT_NE(persons, nullptr);
    // The sample holds 7 person records. The insert tests below expect 8 after one add.
    EXPECT_EQ(persons->DataSet()->RecordCount(), 7);
    EXPECT_TRUE(persons->EditState());
    EXPECT_TRUE(Button("BtnInsertRecord")->isEnabled());
    EXPECT_TRUE(Ui.Messages().empty()) << ::testing::PrintToString(Ui.Messages());
}

TEST_F(FrmXmEditTest, NodeWithoutFrameShowsTheNextForm) {
    Load();
    // This node has no frame, so the editor moves the tree's current item to the next node and
    // shows its form, ZYKJCX.
    Editor.SelectForm(Node("三、项目详细内容"));
    EXPECT_EQ(Editor.CurrentItem()->FormName, "ZYKJCX");
    EXPECT_EQ(Editor.FormTree()->currentItem()->text(0).toStdString(), "1.主要科技创新");
}

// Field and Other are pointers to two string members of TProjectStatus. They are set through .*
// before Load, and Editable is the expected state of saving and editing.
struct TStatusCase {
    const char* Name;
    std::string TProjectStatus::*Field;
    const char* Value;
    std::string TProjectStatus::*Other;
    const char* OtherValue;
    bool Editable;
};

class FrmXmEditStatusTest : public FrmXmEditTest, public ::testing::WithParamInterface<TStatusCase> {};

TEST_P(FrmXmEditStatusTest, SaveAndFramesFollowTheEditRule) {
    const TStatusCase& c = GetParam();
    // Status is set before Load because the cases check the state the editor reaches on loading.
    Editor.Inputs.Status.*c.Field = c.Value;
    Editor.Inputs.Status.*c.Other = c.OtherValue;
    Load();
    Editor.SelectForm(Node("一、项目基本情况"));
    EXPECT_EQ(Button("BtnSave")->isEnabled(), c.Editable);
    EXPECT_EQ(Editor.CurrentFrame()->Records()->EditState(), c.Editable);
    Editor.SelectForm(Node("四、主要完成人情况"));
    EXPECT_EQ(Button("BtnInsertRecord")->isEnabled(), c.Editable);
    EXPECT_EQ(Editor.CurrentFrame()->Records()->EditState(), c.Editable);
}

using S = TProjectStatus;
// xmiscommit Y locks editing unless sbrecommit is also Y. comtrol Y locks it when sbnotcommittime
// is N, but an empty sbnotcommittime leaves it editable. The lambda names each case after its Name
// field.
INSTANTIATE_TEST_SUITE_P(
    Status, FrmXmEditStatusTest,
    ::testing::Values(TStatusCase{"submitted", &S::xmiscommit, "Y", &S::sbrecommit, "N", false},
                      TStatusCase{"department_edit", &S::xmiscommit, "Y", &S::sbrecommit, "Y", true},
                      TStatusCase{"closed", &S::comtrol, "Y", &S::sbnotcommittime, "N", false},
                      TStatusCase{"closed_time_unknown", &S::comtrol, "Y", &S::sbnotcommittime, "", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A non-empty Hint left by OnSaveBefore stops the save. Data.xml keeps its exact bytes,
// OnSaveAfter's message never appears, Hint is reset to empty and Save stays enabled.
TEST_F(FrmXmEditTest, HintInOnSaveBeforePreventsTheSaveAndOnSaveAfter) {
    AddEditorEvent("OnSaveBefore", "FrmSaveBefore", "  Self.Hint := 'refused';");
    AddEditorEvent("OnSaveAfter", "FrmSaveAfter", "  ShowMessage('saved');");
    Load();
    const fs::path dataFile = Work.Path() / "3" / "Data.xml";
    const std::string before = ReadFileBytes(dataFile);
    Editor.BtnSaveClick();
    EXPECT_EQ(ReadFileBytes(dataFile), before);
    EXPECT_TRUE(Ui.Messages().empty()) << ::testing::PrintToString(Ui.Messages());
    EXPECT_EQ(Editor.Hint(), "") << "Hint is cleared after the save";
    EXPECT_TRUE(Button("BtnSave")->isEnabled());
}

// Saving reruns the filter that decides which forms the tree lists, so node 3.经济效益 is replaced by
// 3.社会效益.
TEST_F(FrmXmEditTest, SaveRunsOnSaveAfterAndTheFilterRebuildsTheTree) {
    AddEditorEvent("OnSaveAfter", "FrmSaveAfter", "  ShowMessage('saved');");
    Load();
    const auto before = NodeTexts();
    EXPECT_THAT(before, Contains("3.经济效益"));
    // The driving value: the category 社会公益类 shows the forms of group 2 instead of group 1.
    TMemDataSet& base = Data().Tables.Find("T_XM_BASEINFO")->RecordSet;
    // The change is posted on the first base-info record before saving, so Save writes it; the GBK
    // bytes are then searched for in Data.xml.
    base.First();
    base.Edit();
    base.FieldByName("KT_NAME").SetAsString(Gbk("社会公益类"));
    base.Post();
    Editor.BtnSaveClick();
    // Captured dialogs are recorded as caption, a bar, then text, so ShowMessage('saved') appears
    // as 提示|saved.
    EXPECT_THAT(Ui.Messages(), Contains("提示|saved"));
    const auto after = NodeTexts();
    EXPECT_THAT(after, Contains("3.社会效益"));
    EXPECT_THAT(after, ::testing::Not(Contains("3.经济效益")));
    EXPECT_NE(ReadFileBytes(Work.Path() / "3" / "Data.xml").find(Gbk("社会公益类")), std::string::npos);
}

TEST_F(FrmXmEditTest, ScriptRunTimeErrorIsShownOnceAndTheEditorGoesOn) {
    AddEditorEvent("OnAddBefore", "FrmAddBefore", "  Self.Hint := IntToStr(StrToInt('x'));");
    Load();
    Editor.SelectForm(Node("四、主要完成人情况"));
    Editor.BtnInsertRecordClick();
    // Exactly one error dialog is shown, naming the procedure and line. The add still goes ahead,
    // taking the 7 persons to 8.
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_THAT(Ui.Messages()[0], ::testing::HasSubstr("错误|模板脚本过程 FrmAddBefore 在第 3 行运行出错"));
    EXPECT_EQ(Editor.CurrentFrame()->Records()->DataSet()->RecordCount(), 8) << "the add goes on";
}

TEST_F(FrmXmEditTest, LeavingAControlRunsItsOnExitWhichReadsOneControlAndEnablesAnother) {
    AddControlEvent("T_XM_BASEINFO", "dbXM_NAME", "OnExit", "NameExit",
                    "  dbXM_ENDDATE.Enabled := Trim(dbXM_NAME.Text) <> '';");
    Load();
    ShowOn("一、项目基本情况");
    auto* name = Shown<QLineEdit>("dbXM_NAME");
    auto* endDate = Shown<QLineEdit>("dbXM_ENDDATE");
    // Typing an empty name and leaving the field runs OnExit, which disables the end date because
    // the trimmed name is empty. Typing x and leaving enables it again.
    test::TypeAndLeave(name, "");
    EXPECT_FALSE(endDate->isEnabled());
    test::TypeAndLeave(name, "x");
    EXPECT_TRUE(endDate->isEnabled());
    EXPECT_TRUE(Ui.Messages().empty()) << ::testing::PrintToString(Ui.Messages());
}

TEST_F(FrmXmEditTest, EditingAndFocusChangesRunTheirEventsInOrder) {
    AddControlEvent("T_XM_BASEINFO", "dbXM_NAME", "OnEditing", "NameEditing", "  ShowMessage('editing');");
    AddControlEvent("T_XM_BASEINFO", "dbXM_NAME", "OnFocusChanged", "NameFocus", "  ShowMessage('focus');");
    AddControlEvent("T_XM_BASEINFO", "dbXM_NAME", "OnExit", "NameExit", "  ShowMessage('exit');");
    Load();
    ShowOn("一、项目基本情况");
    test::TypeAndLeave(Shown<QLineEdit>("dbXM_NAME"), "ab");
    // The expected order is focus on entering, then editing once for the two typed characters,
    // then exit, then focus again on leaving.
    EXPECT_EQ(Ui.Messages(), (std::vector<std::string>{"提示|focus", "提示|editing", "提示|exit", "提示|focus"}));
}

TEST_F(FrmXmEditTest, AButtonClickRunsOnClickWithTheButtonAsSender) {
    AddControlEvent("T_XM_PERSON", "cxBtnCheckPerson", "OnClick", "CheckClick",
                    "  if Sender = cxBtnCheckPerson then ShowMessage('sender ' + cxBtnCheckPerson.Caption);");
    Load();
    ShowOn("四、主要完成人情况");
    QTest::mouseClick(Shown<QPushButton>("cxBtnCheckPerson"), Qt::LeftButton);
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_THAT(Ui.Messages()[0], ::testing::StartsWith("提示|sender "));
}

TEST_F(FrmXmEditTest, ARunTimeErrorInAControlEventIsShownOnceEachTimeAndTheEditorGoesOn) {
    AddControlEvent("T_XM_PERSON", "cxBtnCheckPerson", "OnClick", "CheckClick",
                    "  Self.Hint := IntToStr(StrToInt('x'));");
    Load();
    ShowOn("四、主要完成人情况");
    auto* button = Shown<QPushButton>("cxBtnCheckPerson");
    // Each failing click gives its own error dialog, 1 then 2, so a repeated fault is not
    // silenced. The editor still inserts a record afterwards.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_THAT(Ui.Messages()[0], ::testing::HasSubstr("错误|模板脚本过程 CheckClick 在第 3 行运行出错"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Ui.Messages().size(), 2u);
    Editor.BtnInsertRecordClick();
    EXPECT_EQ(Editor.CurrentFrame()->Records()->DataSet()->RecordCount(), 8);
}

TEST_F(FrmXmEditTest, APreviousFormsControlEventsNoLongerRun) {
    AddControlEvent("T_XM_PERSON", "cxBtnCheckPerson", "OnClick", "CheckClick", "  ShowMessage('clicked');");
    Load();
    ShowOn("四、主要完成人情况");
    QPushButton* button = Shown<QPushButton>("cxBtnCheckPerson");
    // After switching forms the earlier form's button is clicked, and the test expects no dialog
    // from its OnClick.
    Editor.SelectForm(Node("一、项目基本情况"));
    button->click();
    EXPECT_TRUE(Ui.Messages().empty()) << ::testing::PrintToString(Ui.Messages());
}

// The sample's own procedures, on the live controls of its forms.
TEST_F(FrmXmEditTest, TheSamplesControlProceduresRunOnTheirControls) {
    // Reloading brings back the sample's own script events that SetUp cleared. The old Awards is
    // released by the assignment.
    Awards = TBuildMain().LoadProject(Work.Path() / "", "");
    ASSERT_TRUE(Awards);
    Load();
    // Drops any dialogs produced while loading, so only those from the actions below are counted.
    Ui.Clear();
    ShowOn("一、项目基本情况");
    // 80 characters exceed the 70-character limit that the sample's name procedure reports, with
    // the count 80 quoted in its message.
    test::TypeAndLeave(Shown<QLineEdit>("dbXM_NAME"), QString(80, QLatin1Char('n')));
    EXPECT_THAT(Ui.Messages(), Contains("提示|项目名称不超过35个汉字（70个字符），现为80个字符。"));
    Ui.Clear();
    Editor.SelectForm(Node("四、主要完成人情况"));
    Shown<QPushButton>("cxBtnCheckPerson")->click();
    ASSERT_EQ(Ui.Messages().size(), 1u) << ::testing::PrintToString(Ui.Messages());
    EXPECT_THAT(Ui.Messages()[0], ::testing::StartsWith("提示|检查发现以下问题："));
}

} // namespace
} // namespace vorax
