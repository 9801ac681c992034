#include <QApplication>

#include <benchmark/benchmark.h>

#include "support/scripted_ui.h"

// The widget benchmarks run without a display; scripts' message boxes are recorded, not shown.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorax::test::TScopedScriptedUi quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
