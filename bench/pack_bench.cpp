// Packing and unpacking a 50 MB work folder (the sample project plus incompressible PDF-like
// files) against Info-ZIP `zip -r -6` and `unzip` on the same folder.
#include "base/files.h"
#include "model/build_data_file.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using vorax::TBuildDataFile;

// Members initialise in declaration order, so Root exists before Work, Package and InfoZip are
// derived from it.
struct TFixture {
    fs::path Root = vorax::CreateRandomWorkFolder();
    fs::path Work = Root / "work";
    fs::path Package = Root / "work.dat";
    fs::path InfoZip = Root / "work.zip";
    double FolderBytes = 0;

    TFixture() {
        fs::copy(vorax::test::SharedSamples() / "award3" / "project", Work, fs::copy_options::recursive);
        // The fixed seed gives the same attachment bytes on every run.
        std::mt19937_64 random(407);
        std::uint64_t total = 0;
        // Files start at 4 MiB and each grows by 4,096 bytes. Thirteen of them pass 50 MiB
        // (54,845,440 bytes), and only these generated files are counted, not the copied project.
        for (int i = 0; total < 50u * 1024 * 1024; ++i) {
            // Scanned attachments: a PDF header, then bytes that do not compress.
            std::string body = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
            body.resize(4u * 1024 * 1024 + static_cast<std::size_t>(i) * 4096);
            // Random 8-byte words overwrite everything from offset 16 to the end. Every size is a
            // multiple of 8, so no tail is left unfilled.
            for (std::size_t k = 16; k + 8 <= body.size(); k += 8) {
                std::uint64_t v = random();
                body.replace(k, 8, reinterpret_cast<const char*>(&v), 8);
            }
            vorax::WriteFileAtomic(Work / "3" / "attachment" / ("scan" + std::to_string(i) + ".pdf"), body);
            total += body.size();
        }
        // FolderBytes covers every regular file, the copied project included, and is the divisor
        // of the unpack counter.
        for (const auto& e : fs::recursive_directory_iterator(Work))
            if (e.is_regular_file())
                FolderBytes += static_cast<double>(e.file_size());
        // Both unpack benchmarks start from archives of the same folder.
        TBuildDataFile().PackWorkFolder(Work / "", Package);
        Shell("cd '" + Work.string() + "' && zip -qr -6 '" + InfoZip.string() + "' .");
    }
    ~TFixture() { vorax::DeleteFolderTree(Root); }
    static void Shell(const std::string& command) {
        // Any failing shell command ends the whole run, not just one benchmark.
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
};

// Bytes this process handed to write calls so far (wchar of /proc/self/io).
double BytesWritten() {
    // Returns 0 when the file cannot be read or has no wchar line.
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == "wchar:")
            return value;
    return 0;
}

TFixture& Fixture() {
    // Built on the first benchmark's first call, before its timed loop, and removed at exit by the
    // destructor.
    static TFixture fixture;
    return fixture;
}

void BM_PackVorax(benchmark::State& state) {
    auto& f = Fixture();
    // The counter divides all writes made during the loop by the iteration count and by the size
    // of the last package.
    double before = BytesWritten();
    for (auto _ : state)
        benchmark::DoNotOptimize(TBuildDataFile().PackWorkFolder(f.Work / "", f.Root / "out.dat"));
    // 1.0 when packing writes nothing but the package.
    state.counters["written_per_package_byte"] = (BytesWritten() - before) / static_cast<double>(state.iterations()) /
                                                 static_cast<double>(fs::file_size(f.Root / "out.dat"));
    // Bytes processed use the nominal 50 MiB per iteration, not FolderBytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50 * 1024 * 1024);
}

void BM_PackInfoZip(benchmark::State& state) {
    auto& f = Fixture();
    for (auto _ : state) {
        // zip adds to an existing archive, so the old one is removed to make each iteration a full
        // pack.
        fs::remove(f.Root / "out.zip");
        TFixture::Shell("cd '" + f.Work.string() + "' && zip -qr -6 '" + (f.Root / "out.zip").string() + "' .");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50 * 1024 * 1024);
}

void BM_UnpackVorax(benchmark::State& state) {
    auto& f = Fixture();
    double written = 0;
    for (auto _ : state) {
        // Removing the previous output stays outside the timed part.
        state.PauseTiming();
        vorax::DeleteFolderTree(f.Root / "out");
        state.ResumeTiming();
        double before = BytesWritten();
        if (TBuildDataFile().UnpackDataPackage(f.Package, f.Root / "out" / "") != "1")
            state.SkipWithError("unpack failed");
        // Only writes made during the unpack call itself are counted.
        written += BytesWritten() - before;
    }
    // 1.0 when unpacking writes nothing but the unpacked files.
    state.counters["written_per_file_byte"] = written / static_cast<double>(state.iterations()) / f.FolderBytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50 * 1024 * 1024);
}

void BM_UnpackInfoZip(benchmark::State& state) {
    auto& f = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        vorax::DeleteFolderTree(f.Root / "out");
        state.ResumeTiming();
        // -o overwrites without asking, and -d names the target folder.
        TFixture::Shell("unzip -qo '" + f.InfoZip.string() + "' -d '" + (f.Root / "out").string() + "'");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50 * 1024 * 1024);
}

// Real time is used because zip and unzip run in child processes, whose CPU time this process does
// not count.
BENCHMARK(BM_PackVorax)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PackInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UnpackVorax)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UnpackInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
