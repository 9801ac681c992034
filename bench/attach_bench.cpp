// Adding 200 attachments of 1 MB to the sample project in local mode (intake checks and copy, MD5,
// index update) and saving the index, against copying and digesting the same files bare.
#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "documents/attach_intake.h"
#include "documents/attachment_actions.h"
#include "documents/attachment_index.h"
#include "model/analyze_template_data.h"
#include "model/save_template_data.h"
#include "server/up_and_load.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

namespace fs = std::filesystem;
using namespace vorax;

constexpr int kFiles = 200;
constexpr std::size_t kFileBytes = 1024 * 1024;

struct TFixture {
    fs::path Root = CreateRandomWorkFolder();
    fs::path Work = Root / "work";
    fs::path Sources = Root / "picked";
    std::vector<fs::path> Files;
    std::string Index;

    TFixture() {
        fs::copy(test::SharedSamples() / "award3" / "project", Work, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(Work))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        Index = ReadFileBytes(Work / "3" / "AttachmentData.xml");
        fs::create_directories(Sources);
        std::mt19937_64 random(19);
        for (int i = 0; i < kFiles; ++i) {
            // Scanned certificates: a PDF header, then bytes that do not compress.
            std::string body = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
            body.resize(kFileBytes);
            for (std::size_t k = 16; k + 8 <= body.size(); k += 8) {
                const std::uint64_t v = random();
                body.replace(k, 8, reinterpret_cast<const char*>(&v), 8);
            }
            Files.push_back(Sources / ("scan" + std::to_string(i) + ".pdf"));
            WriteFileAtomic(Files.back(), body);
        }
    }
    ~TFixture() { DeleteFolderTree(Root); }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_AddAttachmentsLocal(benchmark::State& state) {
    auto& f = Fixture();
    const std::string type = Gbk("其他证明材料");
    for (auto _ : state) {
        state.PauseTiming();
        // Every round starts from the sample's own index and attachment folder.
        DeleteFolderTree(f.Work / "3" / "attachment");
        WriteFileAtomic(f.Work / "3" / "AttachmentData.xml", f.Index);
        auto awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(f.Work), f.Work, "");
        TTemplateData& data = (*awards)[0];
        ReadAttachmentIndex(data);
        data.AttachInfos.Find(type)->MaxNum = kFiles;
        TAttachPageInputs inputs;
        inputs.TemplateData = &data;
        inputs.WorkFolder = f.Work;
        inputs.LocalMode = true;
        TAttachmentActions actions(inputs);
        state.ResumeTiming();
        for (const fs::path& file : f.Files) {
            TAttachIntake intake;
            intake.OpenForTypes(data);
            intake.TakePickedFile(file, type);
            if (!intake.Confirm(PathToGbk(file.filename()), type, Gbk("证明材料")) ||
                !actions.AddAttachment(intake.Result()))
                state.SkipWithError("an attachment was refused");
        }
        if (actions.Save() != "1")
            state.SkipWithError("the index was not written");
    }
    // Seconds per file; printed with an "m" suffix for milliseconds.
    state.counters["per_file"] = benchmark::Counter(
        static_cast<double>(kFiles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileBytes);
}
BENCHMARK(BM_AddAttachmentsLocal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor: copying each file and digesting it once, nothing else.
void BM_CopyAndDigestBare(benchmark::State& state) {
    auto& f = Fixture();
    const fs::path target = f.Root / "bare";
    for (auto _ : state) {
        state.PauseTiming();
        DeleteFolderTree(target);
        fs::create_directories(target);
        state.ResumeTiming();
        for (const fs::path& file : f.Files) {
            fs::copy_file(file, target / file.filename());
            benchmark::DoNotOptimize(FileMd5Hex(file));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileBytes);
}
BENCHMARK(BM_CopyAndDigestBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The share of the in-use test that every PDF passes: it looks through the open files of all processes.
void BM_FileInUseTest(benchmark::State& state) {
    auto& f = Fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(IsFileInUse(f.Files.front()));
}
BENCHMARK(BM_FileInUseTest)->Unit(benchmark::kMillisecond);

// The share of the durable copy: a 1 MB file written to a temporary name, synced and renamed.
void BM_WriteFileAtomic1MB(benchmark::State& state) {
    auto& f = Fixture();
    const std::string bytes = ReadFileBytes(f.Files.front());
    for (auto _ : state)
        WriteFileAtomic(f.Root / "atomic.pdf", bytes);
}
BENCHMARK(BM_WriteFileAtomic1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
