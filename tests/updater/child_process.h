#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vorax::test {

// A program started by a test, killed when the object dies if it still runs.
class TChildProcess {
public:
    // `environment` entries ("NAME=value") are added to this process's environment.
    TChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {});
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The first line the program writes to its standard output (without the line end).
    std::string ReadLine();
    // The exit code, or -1 when the program is still running after `seconds` (it is then killed).
    int Wait(int seconds);

private:
    pid_t FPid = -1;
    int FOut = -1;
};

} // namespace vorax::test
