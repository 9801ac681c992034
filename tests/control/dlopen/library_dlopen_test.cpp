// A host that knows the control only through libVORAXProj1.so: registers it, creates a control through
// the class factory, calls Init by dispatch id, receives OnClickBtn and unregisters.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "control/vorax_class_id.h"
#include "control/vorax_library.h"
#include "receiver.h"
#include "support/platform_server_process.h"
#include "support/test_env.h"

namespace vorax {
namespace {

using TGetClassObject = THResult (*)(const char*, const char*, void**);
using TNoArguments = THResult (*)();

// Reads the whole file as one string; a file that cannot be opened gives an empty string, so the
// find checks below fail instead of crashing.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LibraryDlopenTest, RegistersCreatesCallsByIdRaisesTheEventAndUnregisters) {
    test::TTempFolder home;
    // The configuration, data and VORAX_HOME folders all point inside the temporary folder, so
    // registering writes registry.ini under home/config/vorax and not into the user's own
    // configuration.
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("VORAX_HOME", home.Path().c_str(), 1);

    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here with
    // dlerror's text and not at the first call.
    void* library = dlopen(VORAX_CONTROL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto getClassObject = reinterpret_cast<TGetClassObject>(dlsym(library, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<TNoArguments>(dlsym(library, "DllCanUnloadNow"));
    auto registerServer = reinterpret_cast<TNoArguments>(dlsym(library, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<TNoArguments>(dlsym(library, "DllUnregisterServer"));
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);

    ASSERT_EQ(registerServer(), kSOk);
    const std::string registry = ReadText(home / "config" / "vorax" / "registry.ini");
    EXPECT_NE(registry.find(std::string("[CLSID\\") + kVoraxClassId + "]"), std::string::npos) << registry;
    EXPECT_NE(registry.find("MiscStatus=73728"), std::string::npos);
    EXPECT_NE(registry.find("libVORAXProj1.so"), std::string::npos);

    EXPECT_EQ(canUnloadNow(), kSOk) << "nothing created yet";
    void* object = nullptr;
    // An unknown class id is refused with kClassNotAvailable before the real id is asked for.
    EXPECT_EQ(getClassObject("{00000000-0000-0000-0000-000000000000}", nullptr, &object), kClassNotAvailable);
    ASSERT_EQ(getClassObject(kVoraxClassId, kClassFactoryId, &object), kSOk);
    auto* factory = static_cast<IVORAXClassFactory*>(object);
    IVORAXControl* control = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, &control), kSOk);
    EXPECT_EQ(canUnloadNow(), kSFalse) << "a control is alive";

    // The platform server seeds one project from the demo template and writes its ids and check
    // code to seed.json, then serves that data folder; the test needs Serve to return more than
    // zero.
    test::TPlatformServerProcess server(VORAX_PLATFORM_SERVER);
    ASSERT_EQ(server.Run({"seed", "--data", (home / "server").string(), "--template",
                          (test::TestData().parent_path().parent_path() / "samples" / "demo" / "template").string(),
                          "--projects", "1"},
                         home / "seed.json"),
              0);
    ASSERT_GT(server.Serve(home / "server", home / "server.log"), 0);
    const auto seed = nlohmann::json::parse(ReadText(home / "seed.json"));
    const auto& project = seed["projects"][0];
    const auto text = [](const nlohmann::json& value) { return QString::fromStdString(value.get<std::string>()); };
    // Init's five arguments in order: project guid, task guid, ask number, check code and the
    // server's base URL.
    QVariantList args{text(project["xmguid"]), text(seed["task"]["rwguid"]), text(project["askNo"]),
                      text(project["checkCode"]), QString::fromStdString(server.BaseUrl())};
    QVariant result;
    // Dispatch id 217 is the Init method; afterwards the server log must show the project data
    // request.
    EXPECT_EQ(control->Invoke(217, TDispatchKind::Method, args, &result), kSOk);
    EXPECT_NE(server.Log().find("daomodule/getxm.action"), std::string::npos) << "Init fetched the project data";

    test::TReceiver receiver;
    // The old SIGNAL/SLOT strings connect by signature alone, as a host with only the signature
    // would; clicking BtnAboutText must then deliver the name "hello word" exactly once.
    ASSERT_TRUE(
        QObject::connect(control->Automation(), SIGNAL(OnClickBtn(QString)), &receiver, SLOT(Clicked(QString))));
    control->Widget()->findChild<QAbstractButton*>("BtnAboutText")->click();
    EXPECT_EQ(receiver.Names, QStringList{"hello word"});

    // Releasing the last control lets the library unload again, while a lock taken through the
    // factory blocks unloading until LockServer(false).
    control->Release();
    EXPECT_EQ(canUnloadNow(), kSOk);
    EXPECT_EQ(factory->LockServer(true), kSOk);
    EXPECT_EQ(canUnloadNow(), kSFalse) << "a lock is outstanding";
    factory->LockServer(false);
    // Unregistering removes the class id section from registry.ini before the library is closed.
    EXPECT_EQ(unregisterServer(), kSOk);
    EXPECT_EQ(ReadText(home / "config" / "vorax" / "registry.ini").find(kVoraxClassId), std::string::npos);
    EXPECT_EQ(dlclose(library), 0);
}

} // namespace
} // namespace vorax

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest removes its own flags from argv before QApplication reads it, and the
    // offscreen platform is set before QApplication is built so the widgets work without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
