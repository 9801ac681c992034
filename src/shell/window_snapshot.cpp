#include "shell/window_snapshot.h"

#include "shell/control_bridge.h"
#include "shell/frame_web_browse.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace vorax::shell {

void SaveSnapshotWhenPainted(TFrmMain& window, const QString& file) {
    QObject::connect(
        &window, &TFrmMain::DocumentComplete, &window,
        [&window, file] {
            // The engine paints the finished page on its next frames.
            QTimer::singleShot(400, &window, [&window, file] {
                const bool saved = window.grab().save(file);
                if (!saved)
                    std::fprintf(stderr, "VORAXClient: cannot write the picture %s\n", qPrintable(file));
                QApplication::exit(saved ? 0 : 1);
            });
        },
        Qt::SingleShotConnection);
}

} // namespace vorax::shell
