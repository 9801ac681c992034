// The four entry points of libVORAXProj1.so and the class factory they hand out.
#include "control/vorax_library.h"

#include <QApplication>

#include <dlfcn.h>

#include <atomic>
#include <cstring>

#include "base/files.h"
#include "base/text.h"
#include "control/control_registry.h"
#include "control/vorax_automation.h"
#include "control/vorax_class_id.h"

namespace vorax {

namespace {

// Holds lock calls minus unlock calls from LockServer; DllCanUnloadNow requires it to be zero.
std::atomic<int> gLocks{0};

class TVORAXClassFactory : public IVORAXClassFactory {
public:
    THResult CreateInstance(QWidget* parent, IVORAXControl** control) override {
        // A null out-pointer is refused. Otherwise *control is cleared first, so every failure
        // path leaves it null.
        if (!control)
            return kEPointer;
        *control = nullptr;
        // A widget needs the host's application object on this thread.
        if (!qApp)
            return kEFail;
        // Construction errors become kEFail instead of escaping through the C boundary.
        try {
            *control = new TVORAXAutomation(parent);
            return kSOk;
        } catch (const std::exception&) {
            return kEFail;
        }
    }

    THResult LockServer(bool lock) override {
        // Example: two locks and one unlock leave 1, which keeps DllCanUnloadNow at kSFalse.
        gLocks += lock ? 1 : -1;
        return kSOk;
    }
};

// There is one factory for the whole library, and DllGetClassObject hands out its address, so
// callers never free it.
TVORAXClassFactory gFactory;

// The file this code was loaded from.
std::filesystem::path ThisLibrary() {
    Dl_info info{};
    // dladdr on one of this library's own exported functions finds the shared object file; when
    // that fails, an empty path is returned.
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    auto path = std::filesystem::canonical(info.dli_fname, ec);
    // The canonical path is preferred; if resolving it fails, the name dladdr gave is used
    // unchanged.
    return ec ? std::filesystem::path(info.dli_fname) : path;
}

} // namespace

} // namespace vorax

using namespace vorax;

extern "C" THResult DllGetClassObject(const char* classId, const char* interfaceId, void** factory) {
    if (!factory)
        return kEPointer;
    *factory = nullptr;
    if (!classId || !SameText(classId, kVoraxClassId))
        return kClassNotAvailable;
    // A null interfaceId is accepted as a request for the class factory.
    if (interfaceId && !SameText(interfaceId, kClassFactoryId))
        return kENoInterface;
    *factory = static_cast<IVORAXClassFactory*>(&gFactory);
    return kSOk;
}

extern "C" THResult DllCanUnloadNow() {
    // Unloading is allowed only when no automation object is alive and no lock is held.
    return LiveControlCount() == 0 && gLocks.load() == 0 ? kSOk : kSFalse;
}

extern "C" THResult DllRegisterServer() {
    try {
        // Any std::exception thrown while writing the registry becomes kRegistryWriteFault.
        RegisterControl(ThisLibrary());
        return kSOk;
    } catch (const std::exception&) {
        return kRegistryWriteFault;
    }
}

extern "C" THResult DllUnregisterServer() {
    try {
        UnregisterControl();
        return kSOk;
    } catch (const std::exception&) {
        return kRegistryWriteFault;
    }
}
