/*
 * Keeps a registry-style record of the control in the user's registry file. RegisterControl writes
 * the class, program identifier, type library and two interface sections, and UnregisterControl
 * erases those same five sections. RegisteredLibrary reads back the library path stored under a
 * class. Section names are built as kind, backslash, identifier, so all three functions must keep
 * that form.
 */
#include "control/control_registry.h"

#include "base/ini_file.h"
#include "base/registry_files.h"
#include "control/vorax_class_id.h"

namespace vorax {

namespace {

// Insertable, in-process, apartment threading; OLEMISC_SIMPLEFRAME | OLEMISC_ACTSLIKELABEL.
constexpr int kMiscStatus = 0x12000;

// Joins kind and identifier with a backslash: "CLSID" and an id give "CLSID\id". RegisteredLibrary
// spells the same form by hand.
std::string Key(const char* kind, const char* id) {
    return std::string(kind) + "\\" + id;
}

} // namespace

void RegisterControl(const std::filesystem::path& libraryPath) {
    const std::filesystem::path file = UserRegistryFile();
    std::error_code ec;
    // Errors are ignored here; the folder only has to exist before the file is written.
    std::filesystem::create_directories(file.parent_path(), ec);
    TIniFile registry(file);
    const std::string library = libraryPath.string();
    const std::string classKey = Key("CLSID", kVoraxClassId);
    registry.WriteString(classKey, "Name", kVoraxClassName);
    registry.WriteString(classKey, "InprocServer32", library);
    registry.WriteString(classKey, "ThreadingModel", "Apartment");
    registry.WriteString(classKey, "ProgID", kVoraxProgId);
    registry.WriteString(classKey, "TypeLib", kVoraxLibraryId);
    registry.WriteString(classKey, "Version", "1.0");
    registry.WriteString(classKey, "Control", "1");
    registry.WriteString(classKey, "Insertable", "1");
    // The library path followed by ",1".
    registry.WriteString(classKey, "ToolboxBitmap32", library + ",1");
    registry.WriteInteger(classKey, "MiscStatus", kMiscStatus);
    // The program identifier's own section maps back to the class identifier, the reverse of the
    // ProgID value written above.
    registry.WriteString(kVoraxProgId, "CLSID", kVoraxClassId);
    const std::string typeLibKey = Key("TypeLib", kVoraxLibraryId);
    registry.WriteString(typeLibKey, "Name", std::string(kVoraxLibraryName) + " Library");
    registry.WriteString(typeLibKey, "Version", "1.0");
    registry.WriteString(typeLibKey, "Path", library);
    registry.WriteString(Key("Interface", kVoraxDispatchId), "Name", "IVORAX");
    registry.WriteString(Key("Interface", kVoraxDispatchId), "TypeLib", kVoraxLibraryId);
    registry.WriteString(Key("Interface", kVoraxEventsId), "Name", "IVORAXEvents");
    registry.WriteString(Key("Interface", kVoraxEventsId), "TypeLib", kVoraxLibraryId);
}

// Erases exactly the sections RegisterControl writes, so a section added there must be added here
// too.
void UnregisterControl() {
    TIniFile registry(UserRegistryFile());
    for (const std::string& section :
         {Key("CLSID", kVoraxClassId), std::string(kVoraxProgId), Key("TypeLib", kVoraxLibraryId),
          Key("Interface", kVoraxDispatchId), Key("Interface", kVoraxEventsId)})
        registry.EraseSection(section);
}

std::filesystem::path RegisteredLibrary(const std::string& classId) {
    // Falls back to the empty string, which becomes an empty path when the section or value is
    // absent.
    return TIniFile(UserRegistryFile()).ReadString("CLSID\\" + classId, "InprocServer32", "");
}

} // namespace vorax
