// How far the time budget is overrun by loops whose body is one expensive routine: each body runs
// against a 500 ms budget; the counter "overrun_ms" is the time past the budget until the script
// stopped. The worst of them is the figure that matters.
#include "script/budget_cases.h"
#include "script/script_program.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vorax;

constexpr auto kBudget = std::chrono::milliseconds(500);

void BM_BudgetOverrun(benchmark::State& state, const char* source) {
    double worst = 0;
    for (auto _ : state) {
        TScriptEngine engine;
        engine.SetTimeBudget(kBudget);
        TScriptProgram program(engine);
        program.SetSource(source);
        if (!program.Compile()) {
            state.SkipWithError(program.Error().Message.c_str());
            return;
        }
        auto start = std::chrono::steady_clock::now();
        bool ok = program.Run();
        std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        if (ok || program.Error().Message.find("ran longer") == std::string::npos) {
            state.SkipWithError(("not stopped by the time budget: " + program.Error().Message).c_str());
            return;
        }
        worst = std::max(worst, elapsed.count() - static_cast<double>(kBudget.count()));
    }
    state.counters["overrun_ms"] = worst;
}

int RegisterAll() {
    for (const auto& body : vorax::test::kSlowBodies)
        benchmark::RegisterBenchmark((std::string("BM_BudgetOverrun/") + body.Name).c_str(), BM_BudgetOverrun,
                                     body.Source)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return 0;
}

const int kRegistered = RegisterAll();

} // namespace

BENCHMARK_MAIN();
