/*
 * Finds the shared library for a class identifier in INI-style registry files, opens it once per
 * path with dlopen, and asks its exported DllGetClassObject for a class factory, which then builds
 * the control under a parent widget. Create drives the chain: RegisteredLibrary finds the path,
 * Load reuses or opens a handle kept in a process-wide map, and every failing step returns nullptr
 * with the reason written into `why`.
 */
#include "shell/control_library.h"

#include "base/files.h"
#include "base/ini_file.h"
#include "base/registry_files.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <map>

namespace vorax::shell {

namespace {

using TGetClassObject = THResult (*)(const char*, const char*, void**);
constexpr const char* kClassFactoryInterface = "{00000001-0000-0000-C000-000000000046}";

// Brings an identifier to the form of the registry's section names: trimmed, upper-cased and
// wrapped in braces unless it already starts with one, so " 08087fcc-…" becomes "{08087FCC-…}".
QString RegistryForm(const QString& classId) {
    QString id = classId.trimmed().toUpper();
    if (!id.startsWith(QLatin1Char('{')))
        id = QLatin1Char('{') + id + QLatin1Char('}');
    return id;
}

// Loaded libraries by path; never closed, since their controls' code may still be on the stack.
std::map<std::filesystem::path, void*>& LoadedLibraries() {
    static std::map<std::filesystem::path, void*> libraries;
    return libraries;
}

// A path already in the map returns its cached handle, so each library is opened at most once. On
// failure only `why` is filled and nothing is cached, so a later call tries again. RTLD_NOW
// resolves every symbol now, so a missing one fails here rather than mid-call.
void* Load(const std::filesystem::path& library, QString& why) {
    auto& loaded = LoadedLibraries();
    if (auto found = loaded.find(library); found != loaded.end())
        return found->second;
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = QStringLiteral("the control's library %1 cannot be loaded: %2")
                  .arg(QString::fromStdString(library.string()), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    return loaded[library] = handle;
}

} // namespace

// The third file sits next to the program folder: a program in <dir>/bin reads
// <dir>/etc/xdg/vorax/registry.ini.
std::vector<std::filesystem::path> RegistryFiles() {
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    return {UserRegistryFile(), MachineRegistryFile(),
            program.parent_path() / "etc" / "xdg" / "vorax" / "registry.ini"};
}

std::filesystem::path TControlLibrary::RegisteredLibrary(const QString& classId) {
    const std::string section = "CLSID\\" + RegistryForm(classId).toStdString();
    // The first file whose section has a non-empty InprocServer32 wins, so a user entry hides the
    // machine's. Missing or throwing files are skipped.
    for (const std::filesystem::path& file : RegistryFiles()) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            continue;
        try {
            std::string library = TIniFile(file).ReadString(section, "InprocServer32", "");
            if (!library.empty())
                return library;
        } catch (const std::exception&) {
            // An unreadable registry file names nothing.
        }
    }
    return {};
}

IVORAXControl* TControlLibrary::Create(const QString& classId, QWidget* parent, QString& why) {
    const std::filesystem::path library = RegisteredLibrary(classId);
    if (library.empty()) {
        why = QStringLiteral("no control is registered for class %1; install the editor control again").arg(classId);
        return nullptr;
    }
    void* handle = Load(library, why);
    if (!handle)
        return nullptr;
    // A missing export, a result other than kSOk and a null factory all give the same message.
    auto getClassObject = reinterpret_cast<TGetClassObject>(dlsym(handle, "DllGetClassObject"));
    void* factory = nullptr;
    if (!getClassObject ||
        getClassObject(RegistryForm(classId).toLatin1().constData(), kClassFactoryInterface, &factory) != kSOk ||
        !factory) {
        why = QStringLiteral("the library %1 does not make class %2")
                  .arg(QString::fromStdString(library.string()), classId);
        return nullptr;
    }
    IVORAXControl* control = nullptr;
    // A result other than kSOk and a null control both count as failure.
    if (static_cast<IVORAXClassFactory*>(factory)->CreateInstance(parent, &control) != kSOk || !control) {
        why = QStringLiteral("the control of class %1 could not be created").arg(classId);
        return nullptr;
    }
    return control;
}

} // namespace vorax::shell
