#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace vorax {

// Runs a Python command that prints the seconds its own work took, as each iteration's time: the reference
// without the interpreter's start-up.
inline void TimePythonCommand(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) {
            if (pipe)
                pclose(pipe);
            state.SkipWithError("python3 did not run");
            return;
        }
        pclose(pipe);
        state.SetIterationTime(seconds);
    }
}

} // namespace vorax
