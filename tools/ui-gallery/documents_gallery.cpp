/*
 * Renders the attachment-related windows to images through a save callback: the attachment page,
 * the intake dialog in two modes and the photo editor. ShowDocumentsGallery loads one project, a
 * shared sample if present and otherwise the demo, and reads its attachment index. It then passes
 * the single template data set to each step, and each step drives its widgets into a state before
 * saving. Every save runs even after an earlier failure, and the result is true only if all of
 * them succeeded.
 */
#include "documents_gallery.h"

#include "base/files.h"
#include "base/text.h"
#include "documents/attachment_index.h"
#include "documents/form_fj_load.h"
#include "documents/form_photo_edit.h"
#include "documents/frm_xm_attachment.h"
#include "documents/photo_canvas.h"
#include "model/analyze_template_data.h"
#include "model/save_template_data.h"
#include "support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeWidget>

#include <cstdio>

namespace vorax {

namespace {

namespace fs = std::filesystem;

// The filled sample project beside the repository (VORAX_SHARED_SAMPLES names another place), else our demo.
fs::path SampleProject() {
    const fs::path sample = test::SharedSamples() / "award3" / "project";
    return fs::exists(sample) ? sample : test::Demo() / "project";
}

// A scanned picture among the project's attachments, for the photo editor.
fs::path SamplePicture(const fs::path& project) {
    // An error opening the folder yields an empty walk, so the result is an empty path and the
    // photo editor opens with no picture.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(project, error))
        if (LowerAscii(entry.path().extension().string()) == ".jpg")
            return entry.path();
    return {};
}

void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // The event's button is always the left button, while `held` gives the buttons down during the
    // event. sendEvent delivers it synchronously before returning.
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

bool ShowPage(TTemplateData& data, const std::function<bool(QWidget&, const char*)>& save) {
    TFrmXMAttachment page;
    TAttachPageInputs inputs;
    inputs.TemplateData = &data;
    inputs.LocalMode = true;
    page.SetInputs(inputs);
    page.resize(960, 420);
    page.ShowAttachments();
    bool ok = save(page, "frm_xm_attachment");
    // The tree and grid are found by object name. The selection below needs the first top-level
    // item to have at least two children and the grid to have at least two rows.
    auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("tvAttachType"));
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    // setCurrentItem does not emit itemClicked, so it is emitted by hand to make the slots
    // connected to a click run.
    emit tree->itemClicked(tree->currentItem(), 0);
    page.findChild<QTableView*>(QStringLiteral("grdAttachment"))->selectRow(1);
    return save(page, "frm_xm_attachment_type") && ok;
}

bool ShowIntake(TTemplateData& data, const std::function<bool(QWidget&, const char*)>& save) {
    TForm_FJLoad intake;
    intake.OpenForTypes(data);
    // Index 1 selects the second attachment type in the list.
    intake.findChild<QComboBox*>(QStringLiteral("cbbAttachType"))->setCurrentIndex(1);
    intake.findChild<QLineEdit*>(QStringLiteral("edtMemo"))->setText(QStringLiteral("滨海水务发展有限公司应用证明"));
    intake.findChild<QLineEdit*>(QStringLiteral("edtFileName"))->setText(QStringLiteral("滨海水务应用证明.jpg"));
    bool ok = save(intake, "form_fj_load");
    TAttachFile file;
    // Takes the first file of the first non-empty group. If every group is empty, the file stays
    // default-constructed and the description dialog opens with its values.
    for (const auto& group : data.AttachFileLists)
        if (!group->Empty()) {
            file = (*group)[0];
            break;
        }
    TForm_FJLoad description;
    description.OpenForDescription(file.AttachName, file.FileName, file.Memo, true, &data);
    return save(description, "form_fj_load_description") && ok;
}

bool ShowPhotoEditor(const fs::path& picture, const std::function<bool(QWidget&, const char*)>& save) {
    TFormPhotoEdit editor;
    if (!picture.empty())
        editor.LoadPicture(picture);
    // The editor is shown before the events so that the canvas has its on-screen geometry for
    // mapToGlobal.
    editor.show();
    TPhotoCanvas& canvas = editor.Canvas();
    // Press, move and release make a drag from (40, 40) to (110, 75), that is 70 by 35 pixels,
    // with the left button.
    Mouse(canvas, QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton);
    Mouse(canvas, QEvent::MouseMove, QPoint(110, 75), Qt::LeftButton);
    Mouse(canvas, QEvent::MouseButtonRelease, QPoint(110, 75), Qt::NoButton);
    return save(editor, "form_photo_edit");
}

} // namespace

bool ShowDocumentsGallery(const std::function<bool(QWidget&, const char*)>& save) {
    const fs::path work = SampleProject();
    std::unique_ptr<TTemplateAWards> awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "");
    // Exactly one award set is required; a failed load or any other count is reported and ends the
    // gallery with false.
    if (!awards || awards->Count() != 1) {
        std::printf("FAILED to load the sample project %s\n", work.c_str());
        return false;
    }
    TTemplateData& data = (*awards)[0];
    ReadAttachmentIndex(data);
    bool ok = ShowPage(data, save);
    ok &= ShowIntake(data, save);
    ok &= ShowPhotoEditor(SamplePicture(work), save);
    return ok;
}

} // namespace vorax
