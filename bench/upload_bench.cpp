// The block upload of a 20 MB package to the stand-in platform server on loopback, against a bare
// libcurl loop that posts the same blocks to the same server, over one kept-alive connection and
// over a new connection per block.
// Run from the build tree (the server is found beside it) or set VORAX_PLATFORM_SERVER.

#include "base/crypto.h"
#include "base/files.h"
#include "model/build_data_file.h"
#include "model/template_info.h"
#include "server/up_and_load.h"
#include "support/platform_server_process.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

using namespace vorax;

// 20 MiB is 20,971,520 bytes, exactly 1,024 blocks of 20,480.
constexpr std::size_t kPayloadBytes = 20u << 20;

// VORAX_PLATFORM_SERVER takes precedence. Otherwise the server is looked for two folders above the
// running binary's resolved path, under tools/platform-server.
std::filesystem::path ServerProgram() {
    if (const char* path = std::getenv("VORAX_PLATFORM_SERVER"))
        return path;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "platform-server" /
           "vorax-platform-server";
}

// A seeded server and an upload package of one of its projects, made once per run.
struct TEnv {
    // Declared first so the folder exists before the server is built and is destroyed after it,
    // since members are destroyed in reverse order.
    test::TTempFolder Folder;
    test::TPlatformServerProcess Server{ServerProgram()};
    std::string Url;
    std::string AskNo, Pass;
    std::filesystem::path Package;
    long long Blocks = 0;

    TEnv() {
        // Points VORAX_HOME at the temporary folder before the seed and the package build run.
        setenv("VORAX_HOME", Folder.Path().c_str(), 1);
        const auto seedOut = Folder / "seed.json";
        Server.Run({"seed", "--data", (Folder / "data").string(), "--template",
                    (test::SharedSamples() / "award3" / "template").string(), "--projects", "1"},
                   seedOut);
        const auto seeded = nlohmann::json::parse(ReadFileBytes(seedOut));
        AskNo = seeded["projects"][0]["askNo"];
        Pass = seeded["projects"][0]["checkCode"];
        // If serving fails, Url stays empty.
        if (Server.Serve(Folder / "data", Folder / "server.log") > 0)
            Url = Server.BaseUrl() + seeded["blockUploadPath"].get<std::string>();
        const auto work = Folder / "work";
        std::filesystem::copy(test::SharedSamples() / "award3" / "template", work,
                              std::filesystem::copy_options::recursive);
        // Fixed-seed random bytes, the same on every run.
        std::string payload(kPayloadBytes, '\0');
        std::mt19937_64 random(7);
        for (auto& c : payload)
            c = static_cast<char>(random());
        std::filesystem::create_directories(work / "3" / "attachment");
        WriteFileAtomic(work / "3" / "attachment" / "big.bin", payload);
        TBuildDataFile builder;
        builder.AskNo = AskNo;
        builder.XMVersion = "1";
        builder.ProjectName = "bench";
        builder.AwardName = "3";
        Package = builder.WriteUploadPackage(work);
        // Rounds up to whole 20,480-byte blocks: a 20,480,001-byte package gives (20,480,001 +
        // 20,479) / 20,480 = 1,001.
        Blocks = static_cast<long long>((std::filesystem::file_size(Package) + 20479) / 20480);
    }

    static TEnv& Get() {
        // Built on first use, so seeding and packing happen once per run, before the first timed
        // loop.
        static TEnv env;
        return env;
    }
};

void BM_UploadBlocks(benchmark::State& state) {
    TEnv& env = TEnv::Get();
    for (auto _ : state) {
        // A new info and loader on every iteration, so nothing is kept from a previous upload.
        TTemplateInfo info;
        info.XMVersion = "1";
        TUpAndLoad loader;
        // Success means the answer Y with no break point left.
        if (loader.UploadBlocks(env.Url, env.Package, env.Pass, env.AskNo, info) != "Y" || info.BreakPointNum != 0)
            state.SkipWithError("the upload did not complete");
    }
    state.counters["blocks_per_s"] =
        benchmark::Counter(static_cast<double>(env.Blocks), benchmark::Counter::kIsIterationInvariantRate);
}

// libcurl's write callback. libcurl passes an element size of 1, so the last argument is the byte
// count, and returning it accepts all of the bytes.
std::size_t Collect(char* data, std::size_t, std::size_t size, void* user) {
    static_cast<std::string*>(user)->append(data, size);
    return size;
}

void BM_BareCurlLoop(benchmark::State& state) {
    TEnv& env = TEnv::Get();
    // The whole package is read and hashed before the timed loop; its MD5 is sent with the last
    // block only.
    const std::string bytes = ReadFileBytes(env.Package);
    const std::string digest = Md5Hex(bytes);
    const std::string name = env.Package.filename().string();
    CURL* curl = curl_easy_init();
    // An empty Expect header stops libcurl from sending Expect: 100-continue and waiting for a
    // reply before each body.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Argument 1: a new connection per block, as the client makes one request object per block.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, state.range(0) ? 1L : 0L);
    for (auto _ : state) {
        std::string answer;
        // Reset on every pass, so the form fields are named file1, file2 and so on in each upload.
        int part = 1;
        for (std::size_t pos = 0; pos < bytes.size(); pos += 20480) {
            // The last block holds the remainder: for a 20,480,001-byte file it is 1 byte at
            // position 20,480,000.
            const std::size_t block = std::min<std::size_t>(20480, bytes.size() - pos);
            const bool last = pos + block == bytes.size();
            const std::string url = env.Url + "?block=" + std::to_string(block) +
                                    "&size=" + std::to_string(bytes.size()) + "&filename=" + name +
                                    "&position=" + std::to_string(pos) + "&xmaskno=" + env.AskNo +
                                    "&xmpass=" + env.Pass + "&xmversion=1&md5code=" + (last ? digest : "");
            const std::string field = "file" + std::to_string(part++);
            // A new form is built for each block and freed right after its transfer.
            curl_mime* mime = curl_mime_init(curl);
            curl_mimepart* p = curl_mime_addpart(mime);
            curl_mime_name(p, field.c_str());
            curl_mime_filename(p, field.c_str());
            curl_mime_type(p, "multipart/form-data");
            curl_mime_data(p, bytes.data() + pos, block);
            answer.clear();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
            const CURLcode rc = curl_easy_perform(curl);
            curl_mime_free(mime);
            // The server is expected to answer 0 to each middle block and 1 to the last. Any other
            // answer, or a transport error, ends the benchmark.
            if (rc != CURLE_OK || answer != (last ? "1" : "0")) {
                state.SkipWithError("the server refused a block");
                break;
            }
        }
    }
    // The handle and header list are released only after all iterations.
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    state.counters["blocks_per_s"] =
        benchmark::Counter(static_cast<double>(env.Blocks), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_UploadBlocks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Two runs: 0 reuses one connection, and 1 opens a new connection for every block.
BENCHMARK(BM_BareCurlLoop)
    ->ArgName("fresh_connection")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
