// vorax-editor: one editor control in a window of its own (usage in editor_args.cpp).
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "cli/cli_args.h"
#include "control/editor/editor_args.h"
#include "control/editor/editor_walk.h"
#include "control/editor/editor_window.h"
#include "control/editor/walk_ui.h"
#include "control/vorax.h"
#include "control/vorax_automation.h"
#include "model/build_data_file.h"
#include "ui/qt_ui.h"
#include "ui/ui_style.h"

using namespace vorax;

namespace {

// 0 when the file is a data package, else the exit code after the message was given.
int CheckPackage(const std::filesystem::path& package) {
    // Returns 66 for a missing or non-regular file, before anything is extracted.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(package, ec)) {
        std::fprintf(stderr, "vorax-editor: no package at %s\n", package.string().c_str());
        return 66;
    }
    // A trial extraction into a scratch folder tests the package: a result above zero means the
    // project XML came out. The scratch folder is deleted either way.
    const std::filesystem::path scratch = TBuildDataFile::CreateWorkFolder();
    const bool opened = TBuildDataFile().ExtractPackage(package, scratch, Gbk("工程文件.xml")) > 0;
    TBuildDataFile::DeleteFolder(scratch);
    if (opened)
        return 0;
    std::fprintf(stderr,
                 "vorax-editor: %s is not a data package (damaged, or packed with another password: see "
                 "VORAX_PACKAGE_PASSWORD)\n",
                 package.string().c_str());
    // The box goes through the current user interface port, so during a walk it reaches the quiet
    // port.
    ShowMessageBox(Gbk("无法打开项目文件：\n") + PathToGbk(package) +
                       Gbk("\n它不是有效的项目数据包：文件已损坏，或者是用另一个密码打包的。"),
                   Gbk("错误"));
    return 65;
}

int Open(TEditorWindow& window, const TEditorArgs& args) {
    TVORAXAutomation& control = window.Automation();
    const QString package = QString::fromStdString(args.Package.string());
    switch (args.Mode) {
    case TEditorArgs::TMode::Open:
        control.LoadXMProject(package);
        break;
    case TEditorArgs::TMode::New:
        control.NewXMProject(QString::fromStdString(args.Award), QString::fromStdString(args.Year), package,
                             QString::fromStdString(args.AskNo), QString::fromStdString(args.CheckCode));
        break;
    default:
        if (!args.IsEdit.empty())
            control.IsEdit(QString::fromStdString(args.IsEdit));
        control.Init(QString::fromStdString(args.XmGuid), QString::fromStdString(args.RwGuid),
                     QString::fromStdString(args.AskNo), QString::fromStdString(args.CheckCode),
                     QString::fromStdString(args.Url));
    }
    // Success is judged only by whether template data exists after the call, whichever mode ran.
    if (window.Control()->TemplateData())
        return 0;
    std::fprintf(stderr, "vorax-editor: the project could not be opened (the message shown names the cause)\n");
    // Local packages that fail here give 65, server projects 69.
    return args.Mode == TEditorArgs::TMode::Server ? 69 : 65;
}

} // namespace

int main(int argc, char** argv) {
    TEditorArgs args;
    try {
        // Parsing happens before QApplication exists, so usage errors, help and version print
        // without opening a display.
        args = ParseEditorArgs({argv + 1, argv + argc});
    } catch (const cli::TUsageError& error) {
        std::fprintf(stderr, "vorax-editor: %s\n(vorax-editor --help shows the usage)\n", error.what());
        return 64;
    }
    if (args.Mode == TEditorArgs::TMode::Help) {
        std::printf("%s", kEditorUsage);
        return 0;
    }
    if (args.Mode == TEditorArgs::TMode::Version) {
        std::printf("vorax-editor %s\n", VORAX_VERSION);
        return 0;
    }
    if (!args.UploadUrl.empty())
        setenv("VORAX_UPLOAD_URL", args.UploadUrl.c_str(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorax-editor"));
    InstallFontSubstitutions();
    TQtUi qtUi;
    // Ui() is called before SetUi, so TWalkUi wraps the port already in place as its quiet port.
    TWalkUi walkUi(Ui());
    const bool walking = !args.WalkFolder.empty();
    SetUi(walking ? static_cast<TUserInterface*>(&walkUi) : &qtUi);
    // Packages are checked before the window is built; server mode has no PACKAGE to check.
    if (args.Mode != TEditorArgs::TMode::Server)
        if (const int code = CheckPackage(args.Package))
            return code;
    TEditorWindow window;
    ApplyStyle(window);
    // Both owners are set only after the window, and with it the control, exist.
    qtUi.SetOwnerWidget(TOwner::Application, &window);
    qtUi.SetOwnerWidget(TOwner::Control, window.Control());
    window.show();
    if (const int code = Open(window, args))
        return code;
    window.UpdateTitle();
    // A walk runs instead of the event loop, and its result becomes the exit code.
    int code = walking ? WalkProject(window, args.WalkFolder) : app.exec();
    // After a walk the window was never closed, so the control is closed here. After exec this
    // returns the notice kept by closeEvent. 75 replaces only a zero code, so earlier failures
    // keep their own codes.
    if (!window.CloseControl().empty() && code == 0)
        code = 75;
    // Clears the port before qtUi and walkUi go out of scope.
    SetUi(nullptr);
    return code;
}
