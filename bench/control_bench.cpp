// Init of the sample project against the stand-in server on loopback with a current local package (no
// template download), until its first form is painted; and the same road in its parts: the requests,
// unpacking the local package, loading the project, building the editor. Goal: Init under 1.5 s.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "base/files.h"
#include "control/control_state.h"
#include "control/startup_sync.h"
#include "control/vorax.h"
#include "forms/form_frame.h"
#include "forms/frm_xm_edit.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "model/template_data.h"
#include "script/script_engine.h"
#include "server/endpoints.h"
#include "server/up_and_load.h"
#include "support/platform_server_process.h"
#include "support/test_env.h"

namespace {

using namespace vorax;

// The stand-in seeded with the sample template and the sample's data, and one Init already done, so the
// program folder holds the project's current package.
struct TBenchServer {
    // The temporary folder is used twice: its "home" subfolder becomes VORAX_HOME, and the seeded
    // server data, the seed output and the server log all live beside it.
    test::TTempFolder Folder;
    test::TPlatformServerProcess Server{VORAX_PLATFORM_SERVER};
    TControlState State;

    // The steps run in a fixed order. The environment is set first, then the server data is seeded
    // and served, then the State is filled from the seed output, and last comes one Init whose
    // result is thrown away.
    TBenchServer() {
        // The last argument 1 overwrites any VORAX_HOME already in the environment. Every later
        // Init in this process therefore uses the temporary home.
        setenv("VORAX_HOME", (Folder / "home").c_str(), 1);
        std::filesystem::create_directories(Folder / "home");
        const auto samples = test::SharedSamples() / "award3";
        // Seeding writes its report to seed.json, which is read back below. It runs before Serve,
        // and Serve is handed the same data folder.
        Server.Run({"seed", "--data", (Folder / "data").string(), "--template", (samples / "template").string(),
                    "--projects", "1", "--project-data", (samples / "project" / "3" / "Data.xml").string()},
                   Folder / "seed.json");
        Server.Serve(Folder / "data", Folder / "server.log");
        const auto seed = nlohmann::json::parse(ReadFileBytes(Folder / "seed.json"));
        State.BaseURL = Server.BaseUrl();
        State.XMGUID = seed["projects"][0]["xmguid"];
        State.RWGUID = seed["task"]["rwguid"];
        State.XMASKNO = seed["projects"][0]["askNo"];
        State.XMCheckCode = seed["projects"][0]["checkCode"];
        // This is called only after XMASKNO has been assigned from the seed.
        TakeAskNoParts(State);
        TVORAX warmUp;
        Init(warmUp);
    }
    // Every benchmark starts its control through this one call, so all of them open the same
    // seeded project with the same five values.
    void Init(TVORAX& control) const {
        control.Init(State.XMGUID, State.RWGUID, State.XMASKNO, State.XMCheckCode, State.BaseURL);
    }
};

// The function-local static is built on the first call and then shared, so seeding, serving and
// the warm-up Init each happen once per process.
TBenchServer& Bench() {
    static TBenchServer bench;
    return bench;
}

// The timed part runs from creating the control through Init to grab(), which renders the widget
// and so includes its first paint. The check and the destruction of the control are paused.
void BM_InitToFirstPaintedForm(benchmark::State& state) {
    for (auto _ : state) {
        auto control = std::make_unique<TVORAX>();
        control->resize(1180, 760);
        Bench().Init(*control);
        benchmark::DoNotOptimize(control->grab());
        state.PauseTiming();
        if (!control->TemplateData())
            state.SkipWithError("Init did not load the project");
        control.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitToFirstPaintedForm)->Unit(benchmark::kMillisecond)->Iterations(5);

// The requests of Init: template version (current), data digest and data, status, the two lists.
void BM_Network(benchmark::State& state) {
    // This is a copy, so setting WorkFolder here leaves the shared State unchanged.
    TControlState s = Bench().State;
    s.WorkFolder = TBuildDataFile::CreateWorkFolder();
    // The package is unpacked and its template version read once, before the loop, so the timed
    // requests compare against the version on disk.
    TBuildMain().UnpackDataPackage(s.LocalPackagePath(), s.WorkFolder);
    const std::string version = TBuildMain().ReadProjectTemplateVersion(s.WorkFolder);
    for (auto _ : state) {
        TUpAndLoad uploader;
        const std::string answer = uploader.CheckTemplateUpdate(
            ComposeUrl(s.BaseURL, TEndpoint::TemplateVersion, {{"rwguid", s.RWGUID}}), version, {});
        // A non-empty answer from CheckTemplateUpdate is treated as an available update, and the
        // round is flagged instead of being timed as the no-download path.
        if (!answer.empty())
            state.SkipWithError("the template is not current");
        TStartupSync sync(s, {});
        sync.UpdateTemplateDataXml();
        sync.GetXMStatues();
        // The attachment list is loaded into a throwaway TTemplateData, so the request is timed
        // without keeping its result.
        TTemplateData scratch;
        sync.UpdateAttachpdfDataXml(scratch);
    }
    TBuildDataFile::DeleteFolder(s.WorkFolder);
}
BENCHMARK(BM_Network)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Unpack(benchmark::State& state) {
    // Each round extracts into a fresh work folder, and creating that folder is timed along with
    // the extraction. Only the deletion is paused.
    const auto package = Bench().State.LocalPackagePath();
    for (auto _ : state) {
        const auto folder = TBuildDataFile::CreateWorkFolder();
        TBuildDataFile().ExtractPackage(package, folder);
        state.PauseTiming();
        TBuildDataFile::DeleteFolder(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadAndBuild(benchmark::State& state) {
    const auto folder = TBuildDataFile::CreateWorkFolder();
    TBuildDataFile().ExtractPackage(Bench().State.LocalPackagePath(), folder);
    // Only LoadProject is added into loading; the rest of each round builds and paints the editor.
    // load_ms is the average per round, for example 600 ms over 5 rounds gives 120.
    double loading = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto awards = TBuildMain().LoadProject(folder, Bench().State.AwardCode);
        const auto loaded = std::chrono::steady_clock::now();
        loading += std::chrono::duration<double, std::milli>(loaded - start).count();
        TScriptEngine engine;
        // The editor is sized, its tree created and the first award loaded into it. grab() then
        // forces the paint, as in the full Init benchmark.
        TFrmXmEdit editor(engine, MakeFormFrame);
        editor.resize(1180, 700);
        editor.CreateTree();
        editor.LoadEditor(&awards->Items(0), "", awards.get());
        benchmark::DoNotOptimize(editor.grab());
    }
    state.counters["load_ms"] = loading / static_cast<double>(state.iterations());
    TBuildDataFile::DeleteFolder(folder);
}
BENCHMARK(BM_LoadAndBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
