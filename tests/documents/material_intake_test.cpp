// The project editor's material intake: the intake dialog fixed to the form's material type.
#include "documents/material_intake.h"

#include "base/text.h"
#include "documents/documents_test_util.h"
#include "model/frame_item.h"
#include "model/template_data.h"
#include "support/scripted_ui.h"
#include "ui/support/qt_test.h"

#include <QTimer>

#include <gmock/gmock.h>

namespace vorax::test {
namespace {

namespace fs = std::filesystem;

class MaterialIntakeTest : public ::testing::Test {
protected:
    // Runs the intake for the sample's IPR form while `inDialog` acts on the open dialog.
    std::optional<TMaterialFile> Run(const std::function<void(QWidget&)>& inDialog) {
        TFrameItem item;
        item.FormName = "T_XM_IPR";
        item.TipText = Gbk("6-知识产权证明");
        // singleShot(0) runs the lambda once the dialog's event loop is going, so it acts on the
        // open dialog. Closing the dialog afterwards lets the blocking intake call below return.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = VisibleWindow(QStringLiteral("Form_FJLoad"));
            ASSERT_NE(dialog, nullptr);
            inDialog(*dialog);
            if (dialog->isVisible())
                dialog->close();
        });
        // Runs the dialog and blocks until it ends. Closing it without confirming yields nullopt,
        // as the last test shows.
        return MakeMaterialIntake(nullptr)(item, FWork.Data(), "N");
    }

    TScopedScriptedUi FUi;
    TSampleWork FWork;
};

TEST_F(MaterialIntakeTest, AnAcceptedFileBecomesTheRecordsMaterialUnderTheFormsSort) {
    const fs::path file = WriteFile(FWork.Scratch(), "专利证书.pdf", PdfBytes(900));
    FUi.QueueFile(file);
    const std::optional<TMaterialFile> chosen = Run([](QWidget& dialog) {
        Click(dialog, QStringLiteral("BtnAddFile"));
        Type(dialog, QStringLiteral("edtMemo"), QStringLiteral("发明专利证书"));
        Click(dialog, QStringLiteral("imgOk"));
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->FilePath, file);
    EXPECT_EQ(chosen->FileName, Gbk("专利证书.pdf"));
    EXPECT_EQ(chosen->Description, Gbk("发明专利证书"));
    // The expected sort matches the number in front of the dash in the item's TipText.
    EXPECT_EQ(chosen->AttachSort, "6");
    EXPECT_EQ(chosen->FileGuid.size(), 38u);
    // The accepted file is copied into the attachment folder under FileGuid plus the original
    // extension.
    EXPECT_TRUE(fs::exists(FWork.AttachmentFolder() / (chosen->FileGuid + ".pdf")));
}

TEST_F(MaterialIntakeTest, ClosingTheDialogChoosesNothing) {
    EXPECT_EQ(Run([](QWidget&) {}), std::nullopt);
}

} // namespace
} // namespace vorax::test
