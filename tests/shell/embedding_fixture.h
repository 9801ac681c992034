#pragma once

#include "shell_fixture.h"

#include "support/platform_server_process.h"
#include "support/test_env.h"

#include <nlohmann/json.hpp>

namespace vorax::shell::test {

// The stand-in platform seeded with the demo project, the control registered from its library in a
// configuration folder of the test's own, and a shell window on the platform's start page.
class EmbeddingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Opens the window on `url` (the start page when empty) and waits until its page is complete.
    void OpenWindow(const QUrl& url = QUrl());
    // Follows the start page's link to project `i` and waits until the control has loaded it.
    void OpenProject(int i);
    // Waits until the active tab's page is complete again.
    void WaitForPage(int before);
    QUrl StartPage() const;
    QUrl ProjectPage(int i, const std::string& host = "127.0.0.1") const;
    std::string ServerData(int i) const;
    TFrameWebBrowse& Current() const { return *Window->CurrentFrame(); }
    // The control's widget for the element VORAX1 of the active tab, or nullptr.
    QWidget* ControlWidget() const;
    // Types a new project name into the active tab's control as a user would.
    void TypeProjectName(const QString& name);

    static inline vorax::test::TTempFolder* Folder = nullptr;
    static inline vorax::test::TPlatformServerProcess* Server = nullptr;
    static inline nlohmann::json Seeded;

    vorax::test::TScriptedUi Ui;
    std::unique_ptr<TFrmMain> Window;
    int Completed = 0;
};

} // namespace vorax::shell::test
