#pragma once

#include <filesystem>
#include <string>

namespace vorax {

// The class registration of the control, in the user's registry file (base/registry_files.h): the class,
// its program identifier, the type library and the two interfaces.
// Writes the entries for the library at `libraryPath`; throws TFileError when the file cannot be written.
void RegisterControl(const std::filesystem::path& libraryPath);
void UnregisterControl();
// The library registered for a class identifier; empty when none.
std::filesystem::path RegisteredLibrary(const std::string& classId);

} // namespace vorax
