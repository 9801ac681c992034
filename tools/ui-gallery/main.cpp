// Shows every window of the user interface with sample texts and saves one PNG per window, so the
// look can be reviewed without a display: ui-gallery [output folder].

#include "base/text.h"
#include "notice_gallery.h"
#include "ui/form_project_edit.h"
#include "ui/form_proxy_set.h"
#include "ui/form_select_up.h"
#include "ui/form_wait.h"
#include "ui/form_wait_up.h"
#include "ui/frm_tip.h"
#include "ui/qt_message_box.h"
#ifdef VORAX_GALLERY_UPDATER
#include "updater/update_gallery.h"
#endif
#ifdef VORAX_GALLERY_DOCUMENTS
#include "documents_gallery.h"
#endif
#ifdef VORAX_GALLERY_CONTROL
#include "control_gallery.h"
#endif
#ifdef VORAX_GALLERY_FORMS
#include "editor_gallery.h"
#include "forms_gallery.h"
#include "frames_gallery.h"
#include "submission_gallery.h"
#endif

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

using namespace vorax;

// Shows the window and processes pending events so that layout and painting happen before the
// grab. Saves the grab as the name plus ".png" under the folder; the name may include a subfolder
// that the section gallery created. Prints "wrote" or "FAILED" with the path, then hides the
// window so it does not stay open behind later shots.
bool Save(QWidget& window, const QDir& folder, const char* name) {
    window.show();
    QApplication::processEvents();
    const QString file = folder.filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", file.toUtf8().constData());
    window.hide();
    return saved;
}

// Six entries separated by CR LF, one of them long, so the tip window shows several lines and
// wrapping.
const char* const kTipText = "表单【项目基本情况】：“项目名称”不能为空！\r\n"
                             "表单【项目基本情况】：“所属学科”的取值不在代码表中。\r\n"
                             "表单【主要完成人】第 2 行：“出生年月”应为日期，例如 1975-06-01。\r\n"
                             "表单【主要完成单位】：至少需要填写 1 行记录。\r\n"
                             "附件【推荐意见】：尚未上传。附件大小不能超过 5 MB，请压缩后重新上传，"
                             "或者改用 PDF 格式保存后上传。\r\n"
                             "大文本【项目简介】：字数超过 1200 字的限制。";

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The output folder is the first argument, decoded in the local 8-bit encoding, or
    // "screenshots" in the current directory. mkpath creates it, and the program exits with 2 when
    // that fails.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!folder.mkpath(QStringLiteral(".")))
        return 2;
    // Every save result is and-ed in. The run continues after a failure and exits with 1 if any
    // shot failed, 0 otherwise.
    bool ok = true;

    TForm_Wait wait;
    wait.SetMessage(QStringLiteral("正在下载PDF文件，请等待......."));
    // Progress of 1,050,000 out of 2,400,000 puts the bar at about 44 percent.
    wait.ProgressBegin(2'400'000);
    wait.Progress(1'050'000);
    ok &= Save(wait, folder, "form_wait");

    TForm_WaitUp waitUp;
    waitUp.SetProgress(5, 12);
    ok &= Save(waitUp, folder, "form_wait_up");

    TForm_SelectUp selectUp;
    ok &= Save(selectUp, folder, "form_select_up");

    TForm_ProxySet proxy;
    proxy.Fill({"192.168.1.10", 8080, "zhangsan", "secret"});
    ok &= Save(proxy, folder, "form_proxy_set");

    // The last field false leaves the project information editable; the notice gallery saves the
    // same fields with true.
    TProjectInfoFields info{Gbk("省科学技术奖推荐书"), Gbk("自然科学奖"), "20240100100001", "A7K3Q9", "2024", false};
    TForm_ProjectEdit projectEdit(info);
    ok &= Save(projectEdit, folder, "form_project_edit");

    TFrmTip tip(QString::fromUtf8(kTipText));
    ok &= Save(tip, folder, "frm_tip");

    TMessage question{Gbk("网络连接失败，是否使用代理服务器连接网络？"),
                      Gbk("提示："),
                      TMsgButtons::YesNo,
                      TMsgIcon::Question,
                      TOwner::Application,
                      true};
    ok &= Save(*BuildMessageBox(question, nullptr), folder, "message_box");
    // Each section gallery gets the same saver bound to the output folder. Which sections run
    // depends on build macros, and the form-based sections also get the folder so they can create
    // their subfolder.
    ok &= ShowNoticeGallery([&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
#ifdef VORAX_GALLERY_UPDATER
    ok &= ShowUpdaterGallery([&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
#endif
#ifdef VORAX_GALLERY_DOCUMENTS
    ok &= ShowDocumentsGallery([&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
#endif
#ifdef VORAX_GALLERY_FORMS
    ok &= ShowFormsGallery(folder, [&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
    ok &=
        ShowFramesGallery(folder, [&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
    ok &=
        ShowEditorGallery(folder, [&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
    ok &= ShowSubmissionGallery(folder,
                                [&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
#endif
#ifdef VORAX_GALLERY_CONTROL
    ok &=
        ShowControlGallery(folder, [&folder](QWidget& window, const char* name) { return Save(window, folder, name); });
#endif
    // Zero only when every shot of every section compiled in succeeded.
    return ok ? 0 : 1;
}
