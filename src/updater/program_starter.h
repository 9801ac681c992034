#pragma once

#include <filesystem>

namespace vorax {

// Starts a file the way the desktop's shell "open" would: a program (executable file) runs on its
// own, detached, in its folder; any other file goes to the desktop's default program through the
// user-interaction port. False when nothing could be started.
bool StartProgram(const std::filesystem::path& file);

// Result of calling a library's unregistration entry point.
enum class TUnregisterResult { Called, NotLoaded, NoEntryPoint };

// Loads the library, calls its exported DllUnregisterServer without arguments and releases it.
TUnregisterResult CallDllUnregisterServer(const std::filesystem::path& library);

} // namespace vorax
