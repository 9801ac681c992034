// Script engine speed: compiling a 5,000-line program (goal: under 20 ms) and a loop of 1,000,000
// iterations of integer and string work, and 1,000,000 appends to a string, each measured against Python 3
// running the same loop in the same run (goal: no slower than Python).
#include "python_reference.h"
#include "script/script_program.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace {

using namespace vorax;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Procedures of the kind templates carry, repeated to 5,000 lines.
std::string LargeProgram() {
    std::string source = "var total: Integer;\n";
    int lines = 1, n = 0;
    while (lines < 4990) {
        std::string id = std::to_string(n++);
        source += "function Check" + id +
                  "(const s: string; limit: Integer): string;\n"
                  "var i, count: Integer;\n"
                  "  list: TStringList;\n"
                  "begin\n"
                  "  Result := '';\n"
                  "  count := 0;\n"
                  "  list := TStringList.Create;\n"
                  "  try\n"
                  "    for i := 1 to Length(s) do\n"
                  "      if s[i] in ['0'..'9'] then\n"
                  "        Inc(count)\n"
                  "      else if Copy(s, i, 2) = 'ZL' then\n"
                  "        list.Add(IntToStr(i));\n"
                  "    case count of\n"
                  "      0: Result := 'no digits';\n"
                  "      1..9: Result := Format('%d digits', [count]);\n"
                  "    else\n"
                  "      Result := 'many';\n"
                  "    end;\n"
                  "    if Length(Trim(s)) > limit then\n"
                  "      Result := Result + '，超过' + IntToStr(limit) + '个字符';\n"
                  "  finally\n"
                  "    list.Free;\n"
                  "  end;\n"
                  "  total := total + count;\n"
                  "end;\n\n";
        lines += 27;
    }
    return source + "begin\nend.\n";
}

void BM_Compile5000Lines(benchmark::State& state) {
    TScriptEngine engine;
    std::string source = LargeProgram();
    for (auto _ : state) {
        TScriptProgram program(engine);
        program.SetSource(source);
        if (!program.Compile())
            state.SkipWithError(program.Error().Message.c_str());
    }
    state.counters["lines"] = 5000;
}
BENCHMARK(BM_Compile5000Lines)->Unit(benchmark::kMillisecond);

const char* kScriptLoop = R"(
function Work: Integer;
var i, n, k: Integer; s: string;
begin
  n := 0; k := 0;
  for i := 1 to 1000000 do
  begin
    n := n + i mod 7;
    s := IntToStr(i);
    if Length(s) > 3 then
      k := k + 1;
  end;
  Result := n + k;
end;
begin
end.)";

const char* kPythonLoop = R"(
import time
def work():
    n = 0
    k = 0
    for i in range(1, 1000001):
        n = n + i % 7
        s = str(i)
        if len(s) > 3:
            k = k + 1
    return n + k
t = time.process_time()
work()
print(time.process_time() - t)
)";

const char* kScriptAppend = R"(
function Work: Integer;
var i: Integer; s: string;
begin
  s := '';
  for i := 1 to 1000000 do
    s := s + 'x';
  Result := Length(s);
end;
begin
end.)";

const char* kPythonAppend = R"(
import time
def work():
    s = ""
    for i in range(1, 1000001):
        s = s + "x"
    return len(s)
t = time.process_time()
work()
print(time.process_time() - t)
)";

void RunScript(benchmark::State& state, const char* source) {
    TScriptEngine engine;
    TScriptProgram program(engine);
    program.SetSource(source);
    if (!program.Compile()) {
        state.SkipWithError(program.Error().Message.c_str());
        return;
    }
    for (auto _ : state) {
        TValue result;
        double start = CpuSeconds();
        if (!program.Call("Work", {}, &result))
            state.SkipWithError(program.Error().Message.c_str());
        state.SetIterationTime(CpuSeconds() - start);
        benchmark::DoNotOptimize(result);
    }
}

// Python's own loop time, without its start-up, as the reference.
void RunPython(benchmark::State& state, const char* source) {
    TimePythonCommand(state, "python3 -c '" + std::string(source) + "'");
}

void BM_LoopScript(benchmark::State& state) {
    RunScript(state, kScriptLoop);
}
void BM_LoopPython3(benchmark::State& state) {
    RunPython(state, kPythonLoop);
}
// 1,000,000 appends of one character: amortised constant time each, as in Python.
void BM_AppendScript(benchmark::State& state) {
    RunScript(state, kScriptAppend);
}
void BM_AppendPython3(benchmark::State& state) {
    RunPython(state, kPythonAppend);
}

// Every loop is timed in CPU seconds of its process, so that a busy machine does not decide the comparison.
BENCHMARK(BM_LoopScript)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_LoopPython3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_AppendScript)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_AppendPython3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
