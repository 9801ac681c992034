/*
 * Copies the shared award3 sample project into a random work folder, loads it, and opens the
 * project editor on it in local mode. It then selects three forms in the editor's tree by their
 * caption and hands the editor to `save` once per form. Working on a copy leaves the shared sample
 * untouched. The work folder is deleted after the inner block has closed, so the editor is
 * destroyed before its files go. A missing sample counts as success; a caption not found in the
 * tree counts as failure.
 */
#include "editor_gallery.h"

#include <QTreeWidget>

#include <filesystem>

#include "base/files.h"
#include "documents/document_frames.h"
#include "forms/frm_xm_edit.h"
#include "gallery_samples.h"
#include "model/build_main.h"
#include "support/test_env.h"
#include "ui/ui_style.h"

namespace vorax {

namespace {

// Walks every item of the tree with the iterator and returns the first whose first-column text
// equals the UTF-8 caption. Returns nullptr when none matches, and the caller treats that as a
// failed gallery.
QTreeWidgetItem* Node(QTreeWidget& tree, const char* caption) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == QString::fromUtf8(caption))
            return *it;
    return nullptr;
}

} // namespace

bool ShowEditorGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save) {
    if (!folder.mkpath(QStringLiteral("editor")))
        return false;
    const std::filesystem::path sample = test::SharedSamples() / "award3" / "project";
    if (!SampleIsThere(sample))
        return true;
    const std::filesystem::path work = CreateRandomWorkFolder();
    std::filesystem::copy(sample, work, std::filesystem::copy_options::recursive);
    // Stays false until the editor has loaded. After that each save result is and-ed in, so one
    // failed shot makes the whole result false while the later shots still run.
    bool ok = false;
    {
        // Loads from the root of the copy; the empty last component gives the path a trailing
        // separator.
        auto awards = TBuildMain().LoadProject(work / "", "");
        if (!awards)
            return false;
        TScriptEngine engine;
        TFrmXmEdit editor(engine, MakeDocumentFrame);
        ApplyStyle(editor);
        // The editor works on the template subfolder "3" of the copy, also with a trailing
        // separator.
        editor.Inputs.ProjectFolder = work / "3" / "";
        editor.Inputs.LocalMode = true;
        editor.Inputs.AskNo = "20241036030027";
        editor.Inputs.XMYear = "2024";
        editor.resize(1180, 760);
        // The tree is built and the first award loaded before any form is looked up by caption.
        editor.CreateTree();
        editor.LoadEditor(&awards->Items(0), "", awards.get());
        ok = true;
        const std::pair<const char*, const char*> shots[] = {{"一、项目基本情况", "editor/base_info"},
                                                             {"四、主要完成人情况", "editor/persons"},
                                                             {"六、代表性论文专著目录", "editor/papers"}};
        for (const auto& [caption, name] : shots) {
            QTreeWidgetItem* node = Node(*editor.FormTree(), caption);
            if (!node)
                return false;
            // The current item and the shown form are both set, so the tree highlight matches the
            // form in the shot.
            editor.FormTree()->setCurrentItem(node);
            editor.SelectForm(node);
            ok &= save(editor, name);
        }
    }
    DeleteFolderTree(work);
    return ok;
}

} // namespace vorax
