/*
 * Drives an opened editor without user input: every form, the attachment page, the project check,
 * a save and, in local mode, an upload, printing progress to stdout. Each screen is captured by
 * grabbing the window after pending events have run, so the new selection is drawn before it is
 * saved.
 */
#include "control/editor/editor_walk.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>

#include "base/text.h"
#include "control/editor/editor_window.h"
#include "control/vorax.h"
#include "forms/frm_xm_edit.h"
#include "model/template_data.h"

namespace vorax {

namespace {

bool Shoot(QWidget& window, const std::filesystem::path& file) {
    QApplication::processEvents();
    const bool saved = window.grab().save(QString::fromStdString(file.string()));
    std::printf("%s %s\n", saved ? "screenshot" : "FAILED", file.string().c_str());
    return saved;
}

} // namespace

int WalkProject(TEditorWindow& window, const std::filesystem::path& folder) {
    TVORAX* control = window.Control();
    // 69 is the same code main returns when a server project could not be loaded.
    if (!control || !control->Editor() || !control->TemplateData())
        return 69;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    TFrmXmEdit& editor = *control->Editor();
    int index = 0;
    // The iterator visits every item of the form tree, children included, in tree order. index
    // numbers the files from 01.
    for (QTreeWidgetItemIterator it(editor.FormTree()); *it; ++it) {
        editor.FormTree()->setCurrentItem(*it);
        editor.SelectForm(*it);
        char name[32];
        std::snprintf(name, sizeof name, "form_%02d.png", ++index);
        std::printf("form %02d %s\n", index, (*it)->text(0).toUtf8().constData());
        // &= keeps taking screenshots after one fails while still reporting the failure at the
        // end.
        ok &= Shoot(window, folder / name);
    }
    control->BtnXMAttachmentClick();
    ok &= Shoot(window, folder / "attachments.png");
    // Returns to the form page before the whole-project check.
    control->BtnXMTextClick();
    const std::string findings = Trim(editor.checkXmData());
    if (findings.empty())
        std::printf("check: no findings\n");
    else
        std::printf("check: findings\n%s\n", Utf8(findings).c_str());
    control->BtnSaveClick();
    std::printf("saved\n");
    // The upload runs only when the check found nothing.
    if (control->State().LocalMode && findings.empty()) {
        control->BtnUpPostClick();
        std::printf("upload: %s\n", control->State().UploadResult.c_str());
    }
    std::fflush(stdout);
    // Returns 70 when any screenshot could not be saved.
    return ok ? 0 : 70;
}

} // namespace vorax
