// `vorax inspect` of the demo project grown to 20,000 person records, against Python's xml.etree parsing the
// same Data.xml in the same run (goal: no slower), and its peak memory against the file's size (goal: at most 3×),
// also counting only what it takes beyond inspecting the demo as it is.
#include "base/files.h"
#include "python_reference.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kRecords = 20000;

// The demo project with its person rows repeated to kRecords, each with its own order number.
struct TProject {
    TProject() {
        fs::copy(fs::path(VORAX_SOURCE_DIR) / "samples" / "demo" / "project", Folder.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Data = Folder / "9" / "Data.xml";
        std::string xml = vorax::ReadFileBytes(Data);
        const std::size_t start = xml.find("<T_XM_PERSON_row ");
        const std::size_t end = xml.find("/>", start) + 2;
        const std::string row = xml.substr(start, end - start);
        const std::size_t order = row.find("WCR_ORDER=\"1\"");
        std::string rows;
        for (int i = 1; i <= kRecords; ++i)
            rows +=
                row.substr(0, order) + "WCR_ORDER=\"" + std::to_string(i) + "\"" + row.substr(order + 13) + "\n    ";
        const std::size_t close = xml.find("</T_XM_PERSON>");
        xml.replace(start, close - start, rows);
        vorax::WriteFileAtomic(Data, xml);
    }
    vorax::test::TTempFolder Folder;
    fs::path Data;
};

TProject& Project() {
    static TProject project;
    return project;
}

struct TUsage {
    double CpuSeconds = 0;
    long PeakBytes = 0;
};

// Runs a program to its end with its output thrown away; the CPU time and peak memory of that process.
TUsage RunMeasured(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    TUsage usage;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage r{};
        wait4(pid, &status, 0, &r);
        usage.CpuSeconds = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
        usage.PeakBytes = r.ru_maxrss * 1024L;
    }
    posix_spawn_file_actions_destroy(&actions);
    return usage;
}

// The whole command, start-up included, in CPU seconds of its process.
void BM_VoraxInspect(benchmark::State& state) {
    TProject& project = Project();
    const double fileBytes = static_cast<double>(fs::file_size(project.Data));
    long peak = 0;
    for (auto _ : state) {
        TUsage usage = RunMeasured({VORAX_CLI, "inspect", project.Folder.Path().string()});
        state.SetIterationTime(usage.CpuSeconds);
        peak = std::max(peak, usage.PeakBytes);
    }
    // The demo as it is: what the program takes before the records count (libraries, the template).
    const fs::path demo = fs::path(VORAX_SOURCE_DIR) / "samples" / "demo" / "project";
    const long start = RunMeasured({VORAX_CLI, "inspect", demo.string()}).PeakBytes;
    state.counters["records"] = kRecords;
    state.counters["dataXmlMB"] = fileBytes / 1e6;
    state.counters["peakMB"] = static_cast<double>(peak) / 1e6;
    state.counters["peakPerFileSize"] = static_cast<double>(peak) / fileBytes;
    state.counters["demoPeakMB"] = static_cast<double>(start) / 1e6;
    state.counters["growthPerFileSize"] = static_cast<double>(peak - start) / fileBytes;
}
BENCHMARK(BM_VoraxInspect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Python's parse of the same file (decoded first: its parser takes no multi-byte encodings), without its start-up.
void BM_PythonEtreeParse(benchmark::State& state) {
    const std::string script = "import sys, time, xml.etree.ElementTree as ET\n"
                               "t = time.process_time()\n"
                               "ET.fromstring(open(sys.argv[1], 'rb').read().decode('gb18030'))\n"
                               "print(time.process_time() - t)\n";
    vorax::TimePythonCommand(state, "python3 -c \"" + script + "\" '" + Project().Data.string() + "'");
}
BENCHMARK(BM_PythonEtreeParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
