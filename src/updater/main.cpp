// The updater: brings the installation up to date from the update list, then starts the client.
// Usage: Updater [--yes]   (--yes updates without asking and without showing the window)

#include "base/files.h"
#include "ui/qt_ui.h"
#include "ui/ui_style.h"
#include "updater/frm_update.h"

#include <QApplication>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv) {
    bool unattended = false;
    for (int i = 1; i < argc; ++i)
        unattended = unattended || std::strcmp(argv[i], "--yes") == 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Updater"));
    QApplication::setApplicationDisplayName(QStringLiteral("自动升级程序"));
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
                QApplication::quit();
        });
        result = QApplication::exec();
    }
    vorax::SetUi(nullptr);
    return result;
}
