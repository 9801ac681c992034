#pragma once

// The binary surface of libVORAXProj1.so: what a host that dlopen()s the library may rely on.
// A host resolves the four entry points with dlsym, asks DllGetClassObject for the class factory of
// kVoraxClassId, and creates controls with it. Results are HRESULT values: 0 success, negative failure.

#include <QVariant>

#include <cstdint>

class QObject;
class QWidget;

namespace vorax {

using THResult = std::int32_t;
inline constexpr THResult kSOk = 0;
inline constexpr THResult kSFalse = 1;
inline constexpr THResult kEFail = static_cast<THResult>(0x80004005u);
inline constexpr THResult kEPointer = static_cast<THResult>(0x80004003u);
inline constexpr THResult kENoInterface = static_cast<THResult>(0x80004002u);
inline constexpr THResult kClassNotAvailable = static_cast<THResult>(0x80040111u);
inline constexpr THResult kDispMemberNotFound = static_cast<THResult>(0x80020003u);
inline constexpr THResult kDispBadParamCount = static_cast<THResult>(0x8002000Eu);
inline constexpr THResult kDispException = static_cast<THResult>(0x80020009u);
inline constexpr THResult kRegistryWriteFault = static_cast<THResult>(0x80040153u);

// How a dispatch id is used: call a method, read a property or write one.
enum class TDispatchKind { Method, PropertyGet, PropertyPut };

// One created control. Its QObject (Automation) carries the dispatch interface as invokable methods
// and properties and the event interface as signals; Invoke reaches the same members by dispatch id.
class IVORAXControl {
public:
    virtual QObject* Automation() = 0;
    virtual QWidget* Widget() = 0;
    // Arguments in order; a failure of the operation comes back as a failure status, never as an exception.
    virtual THResult Invoke(int dispId, TDispatchKind kind, QVariantList& args, QVariant* result) = 0;
    // Runs the control's destruction steps and frees it.
    virtual void Release() = 0;

protected:
    ~IVORAXControl() = default;
};

class IVORAXClassFactory {
public:
    // A new control as a child of `parent` (may be null).
    virtual THResult CreateInstance(QWidget* parent, IVORAXControl** control) = 0;
    virtual THResult LockServer(bool lock) = 0;

protected:
    ~IVORAXClassFactory() = default;
};

} // namespace vorax

extern "C" {
// `classId` must be kVoraxClassId and `interfaceId` kClassFactoryId (or null); `*factory` receives an
// IVORAXClassFactory*, owned by the library.
vorax::THResult DllGetClassObject(const char* classId, const char* interfaceId, void** factory);
// kSOk when no control and no lock is outstanding, else kSFalse.
vorax::THResult DllCanUnloadNow();
// Writes and removes the class, type library and interface entries of the registry file.
vorax::THResult DllRegisterServer();
vorax::THResult DllUnregisterServer();
}
