#pragma once

#include "shell/frame_web_browse.h"
#include "shell/frm_main.h"

#include "support/local_http_server.h"
#include "support/scripted_ui.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vorax::shell::test {

// Processes events until `done` holds or `ms` have passed; returns `done()`.
bool WaitFor(const std::function<bool()>& done, int ms = 15000);
// Runs a script in the frame's page and waits for its value.
QVariant RunScript(TFrameWebBrowse& frame, const QString& script);

// Pages on two origins: the platform's (which the window starts on) and a foreign one.
class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window on the platform's `path` and waits for the page to finish loading.
    void OpenWindow(const std::string& path = "/plain");
    // Navigates the active tab and waits until it has finished loading.
    void Load(const QUrl& url);
    QUrl Platform(const std::string& path) const;
    QUrl Foreign(const std::string& path) const;
    TFrameWebBrowse& Current() const { return *Window->CurrentFrame(); }

    static void ServePages(httplib::Server& server);

    vorax::test::TLocalHttpServer PlatformServer;
    vorax::test::TLocalHttpServer ForeignServer;
    vorax::test::TScriptedUi Ui;
    std::unique_ptr<TFrmMain> Window;
    int Completed = 0;
};

} // namespace vorax::shell::test
