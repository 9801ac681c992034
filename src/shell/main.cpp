// The client shell: the platform's pages in tabs, with the editor control where a page declares it.

#include "shell/browser_emulation.h"
#include "shell/frm_main.h"
#include "shell/ini_options.h"
#include "shell/sandbox_rule.h"
#include "shell/window_snapshot.h"

#include "base/files.h"
#include "base/registry_files.h"
#include "ui/qt_ui.h"
#include "ui/ui_style.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const char* const kUsage =
    "usage: VORAXClient [--screenshot FILE]\n"
    "       VORAXClient --help | --version\n\n"
    "Opens the platform's start page in a tab; pages of the platform show the editor control.\n"
    "The start address is the key url in section [exe] of update.dll in the program folder\n"
    "(VORAX_HOME when set); without it the stand-in platform on this machine, http://127.0.0.1:8090/mh/.\n"
    "  --screenshot FILE  save a picture of the window once the first page is shown (and the editor\n"
    "                     control on it has loaded its project), then end; no questions are asked\n"
    "Exit codes: 0 closed, 1 the picture could not be written, 64 unknown option.\n";

} // namespace

// Options are read before QApplication exists, so --help and --version print without starting the
// interface. A trailing --screenshot with no file name falls through to the unknown-option exit
// 64.
int main(int argc, char** argv) {
    QString screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("VORAXClient %s\n", VORAX_VERSION);
            return 0;
        }
        std::fprintf(stderr, "VORAXClient: unknown option '%s' (see 'VORAXClient --help')\n", argv[i]);
        return 64;
    }
    // The effective user ID tells ApplySandboxRule whether the program runs as root; any line it
    // returns goes to stderr before the application starts.
    if (std::string line = vorax::shell::ApplySandboxRule(geteuid() == 0); !line.empty())
        std::fprintf(stderr, "%s\n", line.c_str());

    // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before QApplication
    // is constructed.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORAXClient"));
    QApplication::setApplicationVersion(QStringLiteral(VORAX_VERSION));
    // A message box shown while the window closes must not end the program by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    vorax::InstallFontSubstitutions();
    // ui is declared outside the window's scope and is unset after the window goes, so nothing
    // reaches it once it is destroyed.
    vorax::TQtUi ui;
    // A picture is taken without anyone to answer: questions get their default answers unseen.
    if (screenshot.isEmpty())
        vorax::SetUi(&ui);

    vorax::shell::TIniOptions options;
    // update.dll in the program folder is read as an INI file; if it is missing or unreadable, the
    // start address keeps its default.
    options.Load(vorax::ProgramFolder() / "update.dll");
    vorax::shell::ApplyBrowserEmulation(vorax::MachineRegistryFile(), vorax::UserRegistryFile());
    int result = 0;
    {
        // The window lives in its own scope, so its tabs and filter are destroyed before the
        // interface is unset and before the application object.
        vorax::shell::TFrmMain window(QUrl(QString::fromStdString(options.StartUrl)));
        ui.SetOwnerWidget(vorax::TOwner::Application, &window);
        vorax::ApplyStyle(window);
        // The snapshot hook is set before show, so the first paint is not missed.
        if (!screenshot.isEmpty())
            vorax::shell::SaveSnapshotWhenPainted(window, screenshot);
        window.show();
        // exec returns 0 after closeEvent quits the application.
        result = QApplication::exec();
    }
    vorax::SetUi(nullptr);
    return result;
}
