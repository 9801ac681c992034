// The big-text page as the editor shows it: its status, its buttons and the PDF view.
#include "documents/frame_big_text.h"

#include "base/text.h"
#include "big_text_fixture.h"
#include "documents/document_frames.h"
#include "documents/pdf_viewer.h"
#include "documents/word_to_pdf.h"
#include "forms/frm_xm_edit.h"
#include "model/template_data.h"
#include "script/script_engine.h"
#include "ui/support/qt_test.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace vorax::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Members are built in the order declared, so the scripted UI exists before the work and the page
// and is destroyed after them.
class FrameBigTextTest : public ::testing::Test {
protected:
    // Shows the page for a form name using the fixture's local-mode inputs.
    void Show(const char* formName) {
        FFrame.SetInputs(FWork.Inputs(formName));
        FFrame.ShowBigText();
    }
    QString StatusText() const { return Child<QLabel>(FFrame, "LabStatus")->text(); }
    // isVisibleTo the frame answers from the widget flags, whether or not the frame is on screen.
    bool Visible(const char* name) const { return Child<QWidget>(FFrame, name)->isVisibleTo(&FFrame); }

    TScopedScriptedUi FUi;
    TBigTextWork FWork;
    TFrameBigText FFrame;
};

TEST_F(FrameBigTextTest, StatusFollowsTheFormsDocument) {
    // KGPJ has a document in the sample, so the status reads as added, with the pass image and its
    // own colour. SHXY has none and shows the other state.
    Show("KGPJ");
    EXPECT_EQ(U8(Child<QLabel>(FFrame, "LabTitle")->text()), "2.客观评价 ");
    EXPECT_EQ(U8(StatusText()), "已加入填写内容");
    EXPECT_TRUE(Visible("ImaPass"));
    EXPECT_FALSE(Visible("ImaNoPass"));
    EXPECT_THAT(U8(Child<QLabel>(FFrame, "LabStatus")->styleSheet()), ::testing::HasSubstr("#00d500"));

    Show("SHXY");
    EXPECT_EQ(U8(StatusText()), "未加入填写内容");
    EXPECT_FALSE(Visible("ImaPass"));
    EXPECT_TRUE(Visible("ImaNoPass"));
    EXPECT_THAT(U8(Child<QLabel>(FFrame, "LabStatus")->styleSheet()), ::testing::HasSubstr("#4163c9"));

    // An import turns the status at once.
    FUi.QueueFile(WriteFile(FWork.Scratch(), "s.pdf", PdfBytes(800)));
    // The import button takes the queued PDF. The status changes without ShowBigText being called
    // again.
    Click(FFrame, "RzBtnPassWord");
    EXPECT_EQ(U8(StatusText()), "已加入填写内容");
    EXPECT_TRUE(Child<QPushButton>(FFrame, "RzBtnPassWord")->isEnabled());
}

TEST_F(FrameBigTextTest, EditabilityLocksTemplateAndImportButNeverBrowsing) {
    Show("XMJJ");
    // Disabling the document buttons locks template download, import and Word conversion, but
    // browsing stays enabled. The Word button is shown only when TWordToPdf reports it available.
    FFrame.SetDocumentButtonsEnabled(false);
    for (const char* name : {"RzBtnDownTemplate", "RzBtnPassWord", "BtnConvertWord"})
        EXPECT_FALSE(Child<QPushButton>(FFrame, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>(FFrame, "RzBtnPassPdf")->isEnabled());
    EXPECT_EQ(Visible("BtnConvertWord"), TWordToPdf::Available());
}

TEST_F(FrameBigTextTest, BrowsingOpensTheDocumentInsideTheApplication) {
    Show("ZYKJCX");
    // Browsing opens the internal viewer on the one-page document, titled with the form caption,
    // and makes no call on the UI port.
    Click(FFrame, "RzBtnPassPdf");
    ASSERT_NE(FFrame.Viewer(), nullptr);
    EXPECT_TRUE(FFrame.Viewer()->isVisible());
    EXPECT_EQ(FFrame.Viewer()->Document().pageCount(), 1);
    EXPECT_EQ(U8(FFrame.Viewer()->windowTitle()), "1.主要科技创新");
    EXPECT_TRUE(FUi.Interactions().empty());
    FFrame.Viewer()->close();
}

TEST_F(FrameBigTextTest, AFileTheViewerCannotReadGoesToTheDefaultProgram) {
    TPdfViewer* viewer = nullptr;
    const fs::path broken = WriteFile(FWork.Scratch(), "broken.pdf", "%PDF-1.4\nnot really\n");
    // ShowPdf still returns true for a file the viewer cannot read. It hands the file to the
    // default program through the port and leaves the viewer hidden.
    EXPECT_TRUE(ShowPdf(broken, QStringLiteral("x"), viewer, &FFrame));
    ASSERT_EQ(FUi.Interactions().size(), 1u);
    EXPECT_EQ(FUi.Interactions()[0].Kind, "open-default");
    EXPECT_FALSE(viewer->isVisible());
}

// The editor with the document pages gives each "大文本" form its page, with the project's inputs.
TEST(DocumentFramesTest, EditorShowsTheBigTextPageOfAFormWithTheProjectsInputs) {
    TScopedScriptedUi ui;
    TBigTextWork work;
    work.Data().Events.Clear();
    TScriptEngine engine;
    // MakeDocumentFrame lets the editor create document pages such as TFrameBigText for the
    // selected forms.
    TFrmXmEdit editor(engine, MakeDocumentFrame);
    editor.Inputs.ProjectFolder = work.TemplateFolder() / "";
    editor.Inputs.LocalMode = true;
    editor.Inputs.AskNo = "20241036030027";
    // Marking the project as committed is what later leaves import disabled on the page.
    editor.Inputs.Status.xmiscommit = "Y";
    editor.CreateTree();
    editor.LoadEditor(&work.Data(), "", &work.Awards());
    QTreeWidgetItem* node = nullptr;
    // The tree is searched by node caption, and the last match wins.
    for (QTreeWidgetItemIterator it(editor.FormTree()); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("二、项目简介"))
            node = *it;
    ASSERT_NE(node, nullptr);
    editor.SelectForm(node);
    auto* page = dynamic_cast<TFrameBigText*>(editor.CurrentFrame());
    ASSERT_NE(page, nullptr);
    // The page's inputs combine the form record and the editor's settings: the upper-case form
    // name, the GBK bookmark, the ask number and local mode.
    EXPECT_EQ(page->Inputs().FormName, "XMJJ");
    EXPECT_EQ(page->Inputs().BookMark, Gbk("项目简介.doc"));
    EXPECT_EQ(page->Inputs().XMASKNO, "20241036030027");
    EXPECT_TRUE(page->Inputs().LocalMode);
    EXPECT_EQ(U8(Child<QLabel>(*page, "LabStatus")->text()), "已加入填写内容");
    // Submitted: the page can still be read but no longer changed.
    EXPECT_FALSE(Child<QPushButton>(*page, "RzBtnPassWord")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*page, "RzBtnPassPdf")->isEnabled());
}

} // namespace
} // namespace vorax::test
