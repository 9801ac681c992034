/*
 * Starts programs and other files, and calls a library's unregistration entry point. An executable
 * regular file is launched by a double fork that reports an exec failure back through a
 * close-on-exec pipe. Any other existing file is handed to the user-interface port's
 * default-program opener.
 */
#include "updater/program_starter.h"

#include "base/files.h"
#include "base/user_interface.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace vorax {

namespace fs = std::filesystem;

namespace {

bool IsExecutable(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

// Double fork, so the program outlives us and leaves no zombie behind.
bool SpawnDetached(const fs::path& file) {
    const std::string program = file.string();
    const std::string folder = file.parent_path().string();
    // argv holds only the program path, so the started program receives no arguments.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        // The grandchild is orphaned when the middle child exits, so nothing here has to wait for
        // it.
        if (::fork() == 0) {
            if (::chdir(folder.c_str()) == 0)
                ::execv(program.c_str(), argv);
            char failed = 1;
            [[maybe_unused]] auto n = ::write(pipeFds[1], &failed, 1);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The write end closes on a successful exec; a byte means exec failed.
    char failed = 0;
    ssize_t n = ::read(pipeFds[0], &failed, 1);
    ::close(pipeFds[0]);
    // Zero bytes read means end of file: every write end closed without a failure byte, so exec
    // succeeded.
    return n == 0;
}

} // namespace

bool StartProgram(const fs::path& file) {
    if (IsExecutable(file))
        return SpawnDetached(file);
    std::error_code ec;
    if (!fs::exists(file, ec))
        return false;
    return Ui().OpenWithDefaultProgram(PathToGbk(file));
}

TUnregisterResult CallDllUnregisterServer(const fs::path& library) {
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return TUnregisterResult::NotLoaded;
    void* symbol = ::dlsym(handle, "DllUnregisterServer");
    if (symbol) {
        using TEntry = long (*)();
        // The entry point's return value is ignored; only whether the symbol was found is
        // reported.
        reinterpret_cast<TEntry>(symbol)();
    }
    ::dlclose(handle);
    return symbol ? TUnregisterResult::Called : TUnregisterResult::NoEntryPoint;
}

} // namespace vorax
