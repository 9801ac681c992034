// The shell on loopback against the stand-in platform: start to the start page painted, and a
// project page to the control's first painted form.

#include "shell/control_bridge.h"
#include "shell/frame_web_browse.h"
#include "shell/frm_main.h"
#include "shell/sandbox_rule.h"

#include "base/files.h"
#include "control/vorax_library.h"
#include "support/platform_server_process.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEngineView>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using namespace vorax;

// Set by main to its local server before any benchmark runs, and valid until main returns.
test::TPlatformServerProcess* gServer = nullptr;
// Holds the seed command's JSON output; projects[0].xmguid names the project page.
nlohmann::json gSeeded;

// Pumps Qt events in 5 ms slices until done holds or ms milliseconds (60 s by default) pass. The
// final check means a condition met right at the deadline still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

QUrl Address(const std::string& path) {
    return QUrl(QString::fromStdString(gServer->BaseUrl() + path));
}

// Opens the window and waits for the start page to be complete and composed into a picture.
double OpenShell(std::unique_ptr<shell::TFrmMain>& window) {
    QElapsedTimer timer;
    // The timer starts before the window is built, so construction is part of the measured time.
    timer.start();
    int completed = 0;
    window = std::make_unique<shell::TFrmMain>(Address("mh/"));
    // Only while `completed` lives: later pages of the window complete too.
    const QMetaObject::Connection counting =
        QObject::connect(window.get(), &shell::TFrmMain::DocumentComplete, [&completed] { ++completed; });
    window->show();
    WaitFor([&completed] { return completed > 0; });
    QObject::disconnect(counting);
    // grab renders the window into a picture, forcing the paint that ends the measurement.
    window->grab();
    return timer.nsecsElapsed() / 1e9;
}

void BM_ShellStartToStartPagePainted(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<shell::TFrmMain> window;
        state.SetIterationTime(OpenShell(window));
        // The window is destroyed outside the measured time, so each iteration constructs a new
        // one.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_ProjectPageToControlsFirstPaintedForm(benchmark::State& state) {
    std::unique_ptr<shell::TFrmMain> window;
    // One window serves all iterations, and opening it is not measured.
    OpenShell(window);
    const QUrl project = Address("mh/xm?xmguid=" + gSeeded["projects"][0]["xmguid"].get<std::string>());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        shell::TFrameWebBrowse& frame = *window->OpenTab(project);
        bool loaded = false;
        const QMetaObject::Connection loading =
            QObject::connect(&frame.Controls(), &shell::TControlBridge::Returned, [&loaded] { loaded = true; });
        // The page's Init has returned: the project is loaded and its first form is shown.
        if (!WaitFor([&loaded] { return loaded; })) {
            state.SkipWithError("the control never loaded the project");
            // break ends the benchmark at the first failure.
            break;
        }
        // The control is looked up by the name VORAX1 in the tab's bridge.
        QWidget* control = frame.Controls().Control(QStringLiteral("VORAX1"))->Widget();
        if (!control->isVisible()) {
            state.SkipWithError("the control is not shown over its element");
            break;
        }
        // Painting the control is part of the measured time.
        control->grab();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Disconnecting stops later tabs' Returned signals from reaching this iteration's loaded
        // flag.
        QObject::disconnect(loading);
        // Closing the tab runs the control's destruction steps (a save to the platform), not measured.
        window->CloseCurrentTab();
        // Runs the closed tab's deferred deletions now, so they do not spill into the next
        // iteration's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

BENCHMARK(BM_ShellStartToStartPagePainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProjectPageToControlsFirstPaintedForm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sandbox rule is told whether the process runs as root, before Qt starts.
    shell::ApplySandboxRule(geteuid() == 0);
    // Qt WebEngine needs shared OpenGL contexts set before the application object exists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    test::TTempFolder folder;
    // Configuration is written into the temporary folder.
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    void* library = dlopen(VORAX_CONTROL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    auto registerServer = library ? reinterpret_cast<THResult (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    // A missing library, a missing symbol, or a result other than kSOk stops the run with 1.
    if (!registerServer || registerServer() != kSOk)
        return 1;
    test::TPlatformServerProcess server(VORAX_PLATFORM_SERVER);
    // Seeds the data folder from the demo template and project, then serves it. If either step
    // fails, the run ends with 1 before any benchmark starts.
    if (server.Run({"seed", "--data", (folder / "data").string(), "--template",
                    std::string(VORAX_SOURCE_DIR) + "/samples/demo/template", "--project-data",
                    std::string(VORAX_SOURCE_DIR) + "/samples/demo/project/9/Data.xml"},
                   folder / "seed.json") != 0 ||
        server.Serve(folder / "data", folder / "server.log") <= 0)
        return 1;
    gSeeded = nlohmann::json::parse(ReadFileBytes(folder / "seed.json"));
    gServer = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
