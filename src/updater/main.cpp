// The updater: brings the installation up to date from the update list, then starts the client.

#include "base/files.h"
#include "ui/qt_ui.h"
#include "ui/ui_style.h"
#include "updater/frm_update.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage = "usage: Updater [--yes]\n"
                           "       Updater --help | --version\n\n"
                           "Brings the installation up to date from the update list, then starts the client.\n"
                           "The settings file update.dll in the program folder (VORAX_HOME when set) names the update\n"
                           "server (updateurl), the list (SubSys) and the client program (RunExe).\n"
                           "  --yes   update without asking and without a window; notices go to stderr\n"
                           "Exit codes: 0 done, 64 unknown option, 69 the client could not be started,\n"
                           "78 no update.dll.\n";

} // namespace

int main(int argc, char** argv) {
    bool unattended = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--yes") == 0) {
            unattended = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Updater %s\n", VORAX_VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "Updater: unknown option '%s' (see 'Updater --help')\n", argv[i]);
            return 64;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Updater"));
    // No display name: the platform would add it to every window title, giving the window two names.
    QApplication::setApplicationVersion(QStringLiteral(VORAX_VERSION));
    // Message boxes shown while the window is hidden must not end the program when they close.
    QApplication::setQuitOnLastWindowClosed(false);
    vorax::InstallFontSubstitutions();
    vorax::TQtUi ui;
    vorax::SetUi(&ui);

    int result = 0;
    {
        vorax::TFrmUpdate window(vorax::ProgramFolder());
        ui.SetOwnerWidget(vorax::TOwner::Application, &window);
        window.Steps().SetUnattended(unattended);
        QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
        QTimer::singleShot(0, &window, [&window] {
            if (window.Steps().StartUp() == vorax::TUpdateSteps::TStartResult::End)
                QApplication::exit(window.Steps().ExitCode());
        });
        result = QApplication::exec();
        if (result == 0)
            result = window.Steps().ExitCode();
    }
    vorax::SetUi(nullptr);
    return result;
}
