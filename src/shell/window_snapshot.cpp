#include "shell/window_snapshot.h"

#include "shell/control_bridge.h"
#include "shell/frame_web_browse.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

namespace vorax::shell {

namespace {

// A control that never finishes loading still gets its picture taken, showing how far it came.
constexpr int kLoadTimeoutMs = 60000;
// The engine paints the finished page on its next frames.
constexpr int kSettleMs = 400;

void ShootSoon(TFrmMain& window, const QString& file) {
    QTimer::singleShot(kSettleMs, &window, [&window, file] {
        const bool saved = window.grab().save(file);
        if (!saved)
            std::fprintf(stderr, "VORAXClient: cannot write the picture %s\n", qPrintable(file));
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

void SaveSnapshotWhenPainted(TFrmMain& window, const QString& file) {
    // The page's call may return before or after the document completes.
    auto projectShown = std::make_shared<bool>(false);
    auto shot = std::make_shared<bool>(false);
    auto shootOnce = [&window, file, shot] {
        if (!std::exchange(*shot, true))
            ShootSoon(window, file);
    };
    QObject::connect(&window, &TFrmMain::DocumentComplete, &window,
                     [&window, projectShown, shootOnce](TFrameWebBrowse* frame, bool hostsEditor) {
                         if (!hostsEditor || *projectShown)
                             return shootOnce();
                         QObject::connect(&frame->Controls(), &TControlBridge::Returned, &window, shootOnce);
                         QTimer::singleShot(kLoadTimeoutMs, &window, shootOnce);
                     });
    if (TFrameWebBrowse* frame = window.CurrentFrame())
        QObject::connect(&frame->Controls(), &TControlBridge::Returned, &window,
                         [projectShown] { *projectShown = true; });
}

} // namespace vorax::shell
