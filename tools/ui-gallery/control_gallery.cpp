/*
 * Renders the editor control and two of its message boxes to images through the caller's save
 * callback, naming each under the "control" subfolder. A demo project is packed into a scratch
 * folder and loaded into a real control. That control is captured at three sizes on its text page
 * and once on its attachment page, and the scratch folder is removed at the end. The result is
 * true only if every step succeeded, but later steps still run after a failure.
 */
#include "control_gallery.h"

#include <QToolButton>

#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "control/control_header.h"
#include "control/vorax.h"
#include "model/build_data_file.h"
#include "support/test_env.h"
#include "ui/qt_message_box.h"
#include "ui/ui_style.h"

namespace vorax {

namespace {

bool SaveMessage(const char* caption, const std::string& text, TMsgButtons buttons, const char* name,
                 const std::function<bool(QWidget&, const char*)>& save) {
    // The caption is converted to GBK like the text. The box is built without a parent and handed
    // straight to the save callback.
    TMessage message{text, Gbk(caption), buttons, TMsgIcon::None, TOwner::Control, true};
    return save(*BuildMessageBox(message, nullptr), name);
}

} // namespace

bool ShowControlGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save) {
    if (!folder.mkpath(QStringLiteral("control")))
        return false;
    const std::filesystem::path scratch = CreateRandomWorkFolder();
    const std::filesystem::path package = scratch / "demo.dat";
    // An empty result from PackWorkFolder counts as failure, but loading the package is still
    // attempted.
    bool ok = !TBuildDataFile().PackWorkFolder(test::Demo() / "project", package).empty();
    {
        // The control lives in its own block so that it is destroyed before the scratch folder
        // holding its package is deleted.
        TVORAX control;
        ApplyStyle(control);
        control.resize(1180, 760);
        control.LoadXMProject(PathToGbk(package));
        control.Header().SelectHeaderButton(control.Header().BtnXMText);
        // When TemplateData() is empty, the editor capture is skipped and counted as a failure.
        ok &= control.TemplateData() && save(control, "control/editor");
        // As a page 768 pixels wide hosts it, and narrower than its pages can go.
        for (const auto& [width, name] : {std::pair{768, "control/editor_768"}, std::pair{560, "control/editor_560"}}) {
            // Both narrow captures use height 560; the full size is restored below before the
            // attachment page is opened.
            control.resize(width, 560);
            ok &= save(control, name);
        }
        control.resize(1180, 760);
        control.BtnXMAttachmentClick();
        ok &= save(control, "control/attachments");
    }
    // A sample path shown in both messages. It is only text and is never opened.
    const std::string kept = "/home/zhang/.local/share/vorax/recovery/{5F1C0A52-3D3E-4E0F-9C61-7A1B2C3D4E5F}"
                             "{0B6E2D41-8C7A-4F3B-A1D2-3E4F5A6B7C8D}.dat";
    ok &= SaveMessage("恢复未上传的修改",
                      Gbk("上次关闭本项目时，有修改未能保存到服务器，它们保存在：\n") + kept +
                          Gbk("\n\n选择“是”恢复这些修改并保存到服务器；选择“否”打开服务器上的数据，修改仍然保留。"),
                      TMsgButtons::YesNo, "control/recovery_question", save);
    ok &= SaveMessage("提示",
                      Gbk("项目的修改未能保存到服务器，已保存在本机：\n") + kept +
                          Gbk("\n下次打开本项目时会提示恢复这些修改。"),
                      TMsgButtons::Ok, "control/kept_notice", save);
    DeleteFolderTree(scratch);
    return ok;
}

} // namespace vorax
