// A library for the updater's tests: records each call of its unregistration entry point in
// "unregistered.log" beside the library file.
#include <dlfcn.h>

#include <fstream>
#include <string>

extern "C" __attribute__((visibility("default"))) long DllUnregisterServer() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&DllUnregisterServer), &info) == 0 || !info.dli_fname)
        return 1;
    std::string path = info.dli_fname;
    path = path.substr(0, path.find_last_of('/') + 1) + "unregistered.log";
    std::ofstream(path, std::ios::app) << "DllUnregisterServer\n";
    return 0;
}
