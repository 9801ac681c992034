/*
 * Runs a browser-shell window against two local HTTP servers that serve the same three test pages,
 * and gives tests helpers that pump the Qt event loop until a condition holds. SetUp installs the
 * scripted UI, registers the pages on both servers and starts them. OpenWindow then creates the
 * main window on a platform page, and each later Load navigates and waits for it. Finished loads
 * are counted in Completed from DocumentComplete signals, so waits compare against a count taken
 * beforehand.
 */
#include "shell_fixture.h"

#include "shell/editor_class_id.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace vorax::shell::test {

// Checks `done` once more after the loop so the result reflects the final state even when the
// deadline and the condition meet; each pass processes events for up to 20 ms, so the wait can
// overrun `ms` by about that much.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QVariant RunScript(TFrameWebBrowse& frame, const QString& script) {
    QVariant result;
    bool finished = false;
    // runJavaScript delivers the value later through the event loop, hence the WaitFor below; on
    // timeout the returned QVariant stays empty.
    frame.View()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        finished = true;
    });
    WaitFor([&] { return finished; });
    return result;
}

void ShellWindow::ServePages(httplib::Server& server) {
    // Every page gets this script, which appends each key pressed to window.keys, e.g. "c+ctrl"
    // for Ctrl+C, so tests can read back with RunScript what reached the page.
    const std::string keyLog = "<script>window.keys=[];document.addEventListener('keydown',function(e){"
                               "window.keys.push(e.key+(e.ctrlKey?'+ctrl':''));});</script>";
    server.Get("/plain", [keyLog](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><head><title>Plain</title></head><body style='border:3px solid red'>"
                        "<input id='field'><p id='text'>copy me</p>" +
                            keyLog + "</body></html>",
                        "text/html; charset=utf-8");
    });
    server.Get("/editor", [keyLog](const httplib::Request&, httplib::Response& res) {
        // An object element whose classid is the editor's class id, placed next to a plain input,
        // so tests can move the focus between the two.
        res.set_content(std::string("<html><head><title>Editor</title></head><body><input id='field'>"
                                    "<object id='VORAX1' classid='clsid:") +
                            kEditorClassId + "' style='width:300px;height:200px'></object>" + keyLog + "</body></html>",
                        "text/html; charset=utf-8");
    });
    // The link opens /plain with target _blank, for tests of how the window handles a page asking
    // for a new window.
    server.Get("/opener", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><head><title>Opener</title></head><body><a id='open' href='/plain' target='_blank'>"
                        "new</a></body></html>",
                        "text/html; charset=utf-8");
    });
}

void ShellWindow::SetUp() {
    SetUi(&Ui);
    // Both servers get identical pages, so the same path differs only by origin between Platform()
    // and Foreign().
    for (auto* server : {&PlatformServer, &ForeignServer}) {
        ServePages(server->Routes());
        // One request per connection: a browser's idle connection would hold up the server's stop.
        server->Routes().set_keep_alive_max_count(1);
    }
    PlatformServer.Start();
    ForeignServer.Start();
}

void ShellWindow::TearDown() {
    // The window is destroyed while the scripted UI is still installed; only then is the UI
    // removed.
    Window.reset();
    SetUi(nullptr);
}

QUrl ShellWindow::Platform(const std::string& path) const {
    return QUrl(QString::fromStdString(PlatformServer.Url(path)));
}

QUrl ShellWindow::Foreign(const std::string& path) const {
    return QUrl(QString::fromStdString(ForeignServer.Url(path)));
}

void ShellWindow::OpenWindow(const std::string& path) {
    Window = std::make_unique<TFrmMain>(Platform(path));
    // Each finished load adds one; the start page's load brings the count to 1, which the wait
    // below expects, so OpenWindow relies on Completed starting at 0.
    QObject::connect(Window.get(), &TFrmMain::DocumentComplete, [this] { ++Completed; });
    Window->show();
    Window->activateWindow();
    Current().View()->setFocus();
    ASSERT_TRUE(WaitFor([this] { return Completed == 1; })) << "the start page never finished loading";
}

void ShellWindow::Load(const QUrl& url) {
    // Taking the count first lets the wait accept any later completion, e.g. with 3 before it
    // waits for 4 or more.
    const int before = Completed;
    Current().Navigate(url);
    ASSERT_TRUE(WaitFor([this, before] { return Completed > before; })) << url.toString().toStdString();
    // The engine learns that its page has the focus only from a focus change.
    Current().View()->clearFocus();
    Current().View()->setFocus();
}

} // namespace vorax::shell::test
