/*
 * Builds the shared environment for the embedding tests and the helpers those tests drive.
 * SetUpTestSuite runs once per suite. It points the XDG configuration variables at a temporary
 * folder and registers the control library there. It then seeds the platform server's data from
 * the demo samples and starts serving it, keeping the seed output in Seeded so that pages and
 * state queries can name projects by index. Each test resets the server and installs the scripted
 * UI in SetUp, then opens a window with OpenWindow and, for editor tests, a project with
 * OpenProject. Completed counts DocumentComplete signals, and WaitForPage compares it against a
 * count taken before a navigation.
 */
#include "embedding_fixture.h"

#include "shell/control_bridge.h"

#include "base/files.h"
#include "control/vorax_library.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <QWidget>

#include <httplib.h>

#include <cstdlib>
#include <dlfcn.h>
#include <tuple>

namespace vorax::shell::test {

namespace {

// Registers the control as an installation would, by its own entry point, in the current configuration folder.
void RegisterControlLibrary() {
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here with dlerror's
    // message rather than at its first call. The handle is never closed in this code, so the
    // library stays loaded for the rest of the process.
    void* library = dlopen(VORAX_CONTROL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto registerServer = reinterpret_cast<THResult (*)()>(dlsym(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), kSOk);
}

} // namespace

void EmbeddingTest::SetUpTestSuite() {
    Folder = new vorax::test::TTempFolder;
    // The third argument 1 overwrites any inherited value, so the registration and the shell read
    // only the temporary config and machine folders.
    setenv("XDG_CONFIG_HOME", (*Folder / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (*Folder / "machine").c_str(), 1);
    // Registration comes after both variables are set, so it lands in the test's own folders.
    RegisterControlLibrary();
    Server = new vorax::test::TPlatformServerProcess(VORAX_PLATFORM_SERVER);
    // The seed command must exit with 0 and writes its result to seed.json. A failed assertion
    // returns from this function before Seeded is parsed or the server starts.
    ASSERT_EQ(Server->Run({"seed", "--data", (*Folder / "data").string(), "--template",
                           std::string(VORAX_SOURCE_DIR) + "/samples/demo/template", "--project-data",
                           std::string(VORAX_SOURCE_DIR) + "/samples/demo/project/9/Data.xml"},
                          *Folder / "seed.json"),
              0);
    // Each entry of the projects array supplies the xmguid used by ProjectPage and ServerData.
    Seeded = nlohmann::json::parse(ReadFileBytes(*Folder / "seed.json"));
    // A result of 0 or below fails the suite; the serving process lives until TearDownTestSuite
    // deletes Server.
    ASSERT_GT(Server->Serve(*Folder / "data", *Folder / "server.log"), 0);
}

void EmbeddingTest::TearDownTestSuite() {
    // The server is deleted before the folder that holds its data and log.
    delete Server;
    delete Folder;
    // Nulling the statics leaves no dangling pointers if another suite runs in the same process.
    Server = nullptr;
    Folder = nullptr;
}

void EmbeddingTest::SetUp() {
    SetUi(&Ui);
    // The server's state is reset between tests. The answer is ignored, so an unreachable server
    // only shows up in a later check.
    httplib::Client("127.0.0.1", Server->Port()).Get("/__control/reset");
}

void EmbeddingTest::TearDown() {
    // The window is destroyed while Ui is still installed, so any message shown while its tabs
    // close still reaches the scripted UI.
    Window.reset();
    SetUi(nullptr);
}

QUrl EmbeddingTest::StartPage() const {
    return QUrl(QString::fromStdString(Server->BaseUrl() + "mh/"));
}

QUrl EmbeddingTest::ProjectPage(int i, const std::string& host) const {
    return QUrl(QString::fromStdString("http://" + host + ":" + std::to_string(Server->Port()) +
                                       "/mh/xm?xmguid=" + Seeded["projects"][i]["xmguid"].get<std::string>()));
}

std::string EmbeddingTest::ServerData(int i) const {
    httplib::Client client("127.0.0.1", Server->Port());
    const httplib::Params query{{"xmguid", Seeded["projects"][i]["xmguid"].get<std::string>()}};
    auto answer = client.Get("/__control/state", query, httplib::Headers{});
    // Both a failed request and a body without a 'data' field give an empty string, so callers
    // that search for text simply find no match.
    return answer ? nlohmann::json::parse(answer->body).value("data", "") : std::string();
}

void EmbeddingTest::WaitForPage(int before) {
    // Completed only grows, so callers pass the count taken before starting the navigation. Any
    // completion within 30 seconds after it satisfies the wait.
    ASSERT_TRUE(WaitFor([this, before] { return Completed > before; }, 30000)) << "the page never finished loading";
}

void EmbeddingTest::OpenWindow(const QUrl& url) {
    Window = std::make_unique<TFrmMain>(url.isEmpty() ? StartPage() : url);
    // Completed counts completions across every tab of this window and each later navigation,
    // which is why callers compare against an earlier count.
    QObject::connect(Window.get(), &TFrmMain::DocumentComplete, [this] { ++Completed; });
    Window->show();
    // Completed starts at 0 in each fixture instance, so this waits for the window's first
    // completed page.
    WaitForPage(0);
}

QWidget* EmbeddingTest::ControlWidget() const {
    // Gives nullptr when the active tab has no control named VORAX1, for example on the start
    // page.
    IVORAXControl* control = Current().Controls().Control(QStringLiteral("VORAX1"));
    return control ? control->Widget() : nullptr;
}

void EmbeddingTest::TypeProjectName(const QString& name) {
    // The project's name is on the form "项目基本情况", picked from the tree as a user does.
    QTreeWidget* tree = nullptr;
    QTreeWidgetItem* node = nullptr;
    // Every tree inside the control is searched; if several hold the node, the last one found is
    // used.
    for (auto* candidate : ControlWidget()->findChildren<QTreeWidget*>()) {
        const auto found = candidate->findItems(QStringLiteral("项目基本情况"), Qt::MatchRecursive);
        if (!found.isEmpty())
            std::tie(tree, node) = std::pair(candidate, found.front());
    }
    ASSERT_NE(tree, nullptr);
    tree->scrollToItem(node);
    // After scrolling the node into view, its centre is clicked in the viewport so the form opens
    // through the tree's own click handling.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    auto* field = ControlWidget()->findChild<QLineEdit*>(QStringLiteral("dbXM_NAME"));
    // A visible, editable field shows that the click opened the form holding the project name.
    ASSERT_TRUE(field && field->isVisible() && !field->isReadOnly());
    // The field keeps what was typed when the focus leaves it, which needs an active window.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // Ctrl+A then Delete empties the field, so the committed text replaces the old name instead of
    // being added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    // Chinese text arrives from the input method, not as key presses.
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QCoreApplication::sendEvent(field, &typed);
    // Tab moves the focus away, which is when the field keeps the text; processEvents lets that
    // handling run before returning.
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

void EmbeddingTest::OpenProject(int i) {
    // Taken before the click so the wait is for the project page, not for a page that had already
    // completed.
    const int before = Completed;
    // Clicks the i-th link under #projects. The URL check below confirms that the links' order
    // matches Seeded's projects.
    RunScript(Current(), QStringLiteral("document.querySelectorAll('#projects a')[%1].click()").arg(i));
    WaitForPage(before);
    ASSERT_EQ(Current().View()->url(), ProjectPage(i));
    // Init has run when the editor's form shows the project's name.
    ASSERT_TRUE(WaitFor(
        [this] {
            // The control is looked up again on each poll because it may not exist yet when the
            // page completes.
            QWidget* control = ControlWidget();
            return control && control->isVisible() && control->findChild<QWidget*>(QStringLiteral("dbXM_NAME"));
        },
        60000))
        << "the control never showed the project";
}

} // namespace vorax::shell::test
