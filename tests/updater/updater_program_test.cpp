// The Updater program end to end, against the stand-in server's update role.
#if defined(VORAX_UPDATER_PROGRAM) && defined(VORAX_PLATFORM_SERVER)

#include "base/crypto.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "child_process.h"
#include "support/test_env.h"
#include "update_site.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sys/wait.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::TChildProcess;
using test::TTempFolder;

class UpdaterProgram : public ::testing::Test {
protected:
    // Seeds the server's data once per suite with the server's seed command, and each test then
    // only copies it. The folder is heap-held so it lasts across tests and is deleted in
    // TearDownTestSuite.
    static void SetUpTestSuite() {
        SeedFolder = new TTempFolder();
        TChildProcess seed(VORAX_PLATFORM_SERVER, {"seed", "--data", SeedFolder->Path().string(), "--template",
                                                   (test::SharedSamples() / "award3" / "template").string()});
        // The seed must exit 0 within the wait, or the suite setup stops here.
        ASSERT_EQ(seed.Wait(60), 0);
    }
    static void TearDownTestSuite() {
        delete SeedFolder;
        SeedFolder = nullptr;
    }

    void SetUp() override {
        // Each test works on its own copy of the seeded data, so one test's changes never reach
        // another.
        fs::copy(SeedFolder->Path(), Data.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Published = Data / "static" / "voraxclient";
        fs::create_directories(Published);
        // Port 0 lets the server choose a free port, and the server reports the address it chose
        // on its first output line.
        Server = std::make_unique<TChildProcess>(
            VORAX_PLATFORM_SERVER, std::vector<std::string>{"serve", "--data", Data.Path().string(), "--port", "0"});
        BaseUrl = Server->ReadLine();
        ASSERT_TRUE(BaseUrl.starts_with("listening on ")) << BaseUrl;
        // Strips the "listening on " prefix and appends voraxclient/ to get the update address
        // written into update.dll.
        BaseUrl = BaseUrl.substr(std::string("listening on ").size()) + "voraxclient/";
        test::WriteClientScript(Home / "voraxclient");
        WriteFileAtomic(Home / "update.dll",
                        "[options]\r\nSubSys=voraxclient\r\n[update]\r\nupdateurl=" + BaseUrl + "\r\n");
    }

    // Unlike TUpdateSite, the server here only serves static files, so the whole accumulated list
    // is rewritten to voraxclient.htm after each file. FileMD5 defaults to the content's digest.
    void Publish(const std::string& name, const std::string& bytes, std::map<std::string, std::string> keys = {}) {
        fs::create_directories((Published / name).parent_path());
        WriteFileAtomic(Published / name, bytes);
        keys.try_emplace("FileMD5", Md5Hex(bytes));
        List += "[" + name + "]\r\n";
        for (const auto& [key, value] : keys)
            List += key + "=" + value + "\r\n";
        WriteFileAtomic(Published / "voraxclient.htm", List);
    }

    // The exit code; -1 when the updater did not end by itself within a minute.
    int RunUpdater(std::vector<std::string> arguments) {
        // VORAX_HOME points the updater at the temporary program folder, and the offscreen Qt
        // platform lets a window open without a display.
        TChildProcess updater(VORAX_UPDATER_PROGRAM, arguments,
                              {"VORAX_HOME=" + Home.Path().string(), "QT_QPA_PLATFORM=offscreen"});
        return updater.Wait(60);
    }

    bool ClientStarted() { return test::WaitForFile(Home / "client-started.log"); }
    std::string Installed(const std::string& name) { return ReadFileBytes(Home / name); }

    static inline TTempFolder* SeedFolder = nullptr;
    TTempFolder Data;
    TTempFolder Home;
    fs::path Published;
    std::string BaseUrl;
    std::string List;
    std::unique_ptr<TChildProcess> Server;
};

TEST_F(UpdaterProgram, NothingToUpdateStartsTheClientWithoutAWindow) {
    WriteFileAtomic(Home / "a.txt", "a");
    Publish("a.txt", "a");
    // Without --yes: a window or a question would keep the program running.
    EXPECT_EQ(RunUpdater({}), 0);
    EXPECT_TRUE(ClientStarted());
}

// The script is written as VORAXClient while SubSys names voraxclient, so the start must find the
// client without regard to letter case.
TEST_F(UpdaterProgram, TheDefaultClientNameStartsTheInstalledShellWhateverItsLetterCase) {
    fs::remove(Home / "voraxclient");
    test::WriteClientScript(Home / "VORAXClient");
    EXPECT_EQ(RunUpdater({}), 0);
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdaterProgram, YesInstallsBacksUpRunsAndStartsTheClient) {
    WriteFileAtomic(Home / "a.txt", "old a");
    Publish("a.txt", "new a");
    Publish("probe.so", ReadFileBytes(VORAX_UNREGISTER_PROBE), {{"regsvr32", "1"}});
    Publish("setup.sh", "#!/bin/sh\necho ran > setup-ran.log\n", {{"run", "1"}});
    EXPECT_EQ(RunUpdater({"--yes"}), 0);

    EXPECT_EQ(Installed("a.txt"), "new a");
    EXPECT_EQ(ReadFileBytes(Home / "backup" / "a.txt.bak"), "old a");
    EXPECT_TRUE(test::WaitForFile(Home / "unregistered.log"));
    EXPECT_TRUE(test::WaitForFile(Home / "setup-ran.log"));
    EXPECT_TRUE(ClientStarted());
    EXPECT_EQ(TIniFile(Home / "update.dll").ReadString("options", "IsUpdate", ""), "1");
    // After installing, the fetched list is kept as update.dat, byte for byte, for the next start
    // to compare against.
    EXPECT_EQ(ReadFileBytes(Home / "update" / "update.dat"), List);
}

TEST_F(UpdaterProgram, NextStartAfterAnUpdateBacksUpBeforeFetching) {
    WriteFileAtomic(Home / "a.txt", "v1");
    Publish("a.txt", "v2");
    ASSERT_EQ(RunUpdater({"--yes"}), 0);
    ASSERT_EQ(Installed("a.txt"), "v2");
    WriteFileAtomic(Home / "a.txt", "changed locally");
    // Removing the list makes the second run's fetch fail, so the only change is the backup of the
    // edited a.txt. That backup is taken before fetching, and a.txt itself stays as edited.
    fs::remove(Published / "voraxclient.htm");
    EXPECT_EQ(RunUpdater({"--yes"}), 0);
    EXPECT_EQ(ReadFileBytes(Home / "backup" / "a.txt.bak"), "changed locally");
    EXPECT_EQ(Installed("a.txt"), "changed locally");
}

TEST_F(UpdaterProgram, WithoutOptionsFileNothingHappens) {
    fs::remove(Home / "update.dll");
    // Besides exit code 78, no update folder is created, so the run ends before touching the
    // program folder.
    EXPECT_EQ(RunUpdater({"--yes"}), 78);
    EXPECT_FALSE(test::WaitForFile(Home / "client-started.log", 300));
    EXPECT_FALSE(fs::exists(Home / "update"));
}

struct TCommandLineCase {
    const char* Label;
    const char* Args;
    const char* Options; // the update.dll written, "-" for none, empty for the fixture's
    int ExitCode;
    const char* Says;
};

class UpdaterCommandLine : public UpdaterProgram, public ::testing::WithParamInterface<TCommandLineCase> {
protected:
    // The exit code; both output streams in `output`.
    int RunInShell(const std::string& args, std::string& output) {
        // Running through the shell merges stdout and stderr with 2>&1 so the test can search one
        // text, and the home and program paths are wrapped in single quotes.
        const std::string command = "VORAX_HOME='" + Home.Path().string() + "' QT_QPA_PLATFORM=offscreen '" +
                                    VORAX_UPDATER_PROGRAM + "' " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        // Reads until fread returns 0, which happens at the end of the program's output.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        // pclose gives a wait status, and a program ended by a signal rather than by exiting
        // yields -1.
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(UpdaterCommandLine, SaysWhatWentWrongAndExitsWithItsCode) {
    const TCommandLineCase& c = GetParam();
    WriteFileAtomic(Home / "a.txt", "a");
    Publish("a.txt", "a");
    // "-" removes update.dll and an empty string keeps the fixture's file. Any other text becomes
    // the options part, followed by an [update] section with the site address.
    if (std::string(c.Options) == "-")
        fs::remove(Home / "update.dll");
    else if (*c.Options)
        WriteFileAtomic(Home / "update.dll", std::string(c.Options) + "\r\n[update]\r\nupdateurl=" + BaseUrl + "\r\n");
    std::string output;
    EXPECT_EQ(RunInShell(c.Args, output), c.ExitCode) << output;
    EXPECT_NE(output.find(c.Says), std::string::npos) << output;
}

// Each case gives its arguments, its options file, the exit code expected and a piece of text that
// must appear in the merged output. ClientMissing names a RunExe that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdaterCommandLine,
    ::testing::Values(TCommandLineCase{"Help", "--help", "", 0, "usage: Updater [--yes]"},
                      TCommandLineCase{"UnknownOption", "--force", "", 64, "unknown option '--force'"},
                      TCommandLineCase{"NoOptionsFile", "--yes", "-", 78, "找不到升级设置文件 update.dll"},
                      TCommandLineCase{"ClientMissing", "--yes",
                                       "[options]\r\nSubSys=voraxclient\r\nRunExe=no-such-client", 69,
                                       "无法启动客户端程序"}),
    [](const auto& info) { return std::string(info.param.Label); });

// Update lists and program folders set up to make the updater install or start what it must not,
// or to keep it from installing what it must.
class HostileUpdate;

struct THostileCase {
    const char* Name;
    std::function<void(HostileUpdate&)> Arrange;
    // Relative to the program folder; nullopt: the file must not exist.
    std::map<std::string, std::optional<std::string>> Expected;
    // Names that must not appear in the folder outside the program folder.
    std::vector<std::string> NotOutside;
    bool Recorded;
};

class HostileUpdate : public UpdaterProgram, public ::testing::WithParamInterface<THostileCase> {
public:
    using UpdaterProgram::Home;
    using UpdaterProgram::Publish;
    // A section whose file the server does not hold.
    void ListOnly(const std::string& name, const std::string& digest) {
        // Publishing an empty file puts the section with the given digest into the list, and
        // deleting the file afterwards makes the server answer not found.
        Publish(name, "", {{"FileMD5", digest}});
        fs::remove(Published / name);
    }
    void SetRunExe(const std::string& runExe) {
        // Writes the payload script into Outside, so if it ever ran it would leave
        // client-started.log there, which the test checks for.
        TIniFile(Home / "update.dll").WriteString("options", "RunExe", runExe);
        test::WriteClientScript(Outside / "payload.sh");
    }

    TTempFolder Outside;
};

// Each case arranges the folders, then names the files expected inside Home (nullopt meaning
// absent), names that must not appear in Outside, and whether IsUpdate=1 is expected.
const THostileCase kHostileCases[] = {
    {"LeftoverOfAnEarlierRunIsNotInstalled",
     [](HostileUpdate& t) {
         WriteFileAtomic(t.Home / "a.txt", "old a");
         fs::create_directories(t.Home / "update");
         // A file already in update is not trusted: the fetch gets not found, and the leftover
         // must be gone instead of installed.
         WriteFileAtomic(t.Home / "update" / "a.txt", "leftover");
         t.ListOnly("a.txt", Md5Hex("new a"));
     },
     {{"a.txt", "old a"}, {"update/a.txt", std::nullopt}},
     {},
     false},
    {"LeftoverWithTheListedDigestIsNotInstalledEither",
     [](HostileUpdate& t) {
         WriteFileAtomic(t.Home / "a.txt", "old a");
         fs::create_directories(t.Home / "update");
         // Even a leftover whose content matches the listed digest must not be installed.
         WriteFileAtomic(t.Home / "update" / "a.txt", "new a");
         t.ListOnly("a.txt", Md5Hex("new a"));
     },
     {{"a.txt", "old a"}, {"update/a.txt", std::nullopt}},
     {},
     false},
    {"OneFailedFileFailsTheUpdate",
     [](HostileUpdate& t) {
         WriteFileAtomic(t.Home / "a.txt", "old a");
         WriteFileAtomic(t.Home / "kept.txt", "old kept");
         // a.txt downloads and matches, but the tampered and missing files fail, so nothing at all
         // is installed.
         t.Publish("a.txt", "new a");
         t.Publish("kept.txt", "tampered", {{"FileMD5", Md5Hex("genuine")}});
         t.ListOnly("missing.txt", Md5Hex("x"));
     },
     {{"a.txt", "old a"}, {"kept.txt", "old kept"}, {"missing.txt", std::nullopt}},
     {},
     false},
    {"ListCannotReplaceTheOptionsFileOrTheUpdater",
     [](HostileUpdate& t) {
         // The list tries to replace update.dll with one pointing RunExe outside, and to replace
         // the Updater program itself. Only a.txt may install, and the check on payload.sh below
         // shows update.dll was not replaced.
         t.Publish("update.dll", "[options]\r\nRunExe=../outside/payload.sh\r\n");
         t.Publish("Updater", "#!/bin/sh\n");
         t.Publish("a.txt", "new a");
     },
     {{"a.txt", "new a"}, {"Updater", std::nullopt}},
     {},
     true},
    {"RunExeAbsoluteStartsNothing",
     [](HostileUpdate& t) { t.SetRunExe((t.Outside / "payload.sh").string()); },
     {},
     {"client-started.log"},
     false},
    {"RunExeClimbingOutStartsNothing",
     [](HostileUpdate& t) { t.SetRunExe("../" + t.Outside.Path().filename().string() + "/payload.sh"); },
     {},
     {"client-started.log"},
     false},
    {"RunExeThroughALinkStartsNothing",
     [](HostileUpdate& t) {
         // Home/bin is a link to Outside, so the RunExe path looks relative and inside the folder
         // yet resolves outside it.
         fs::create_directory_symlink(t.Outside.Path(), t.Home / "bin");
         t.SetRunExe("bin/payload.sh");
     },
     {},
     {"client-started.log"},
     false},
    {"NoInstallThroughALinkOutOfTheFolder",
     [](HostileUpdate& t) {
         // plugins links out of Home, so installing plugins/evil.txt would write into Outside.
         fs::create_directory_symlink(t.Outside.Path(), t.Home / "plugins");
         t.Publish("plugins/evil.txt", "evil");
     },
     {},
     {"evil.txt"},
     false},
    {"NoDownloadThroughALinkOutOfTheFolder",
     [](HostileUpdate& t) {
         fs::create_directories(t.Home / "update");
         // update/cache links out of Home, so downloading cache/evil.txt into the update folder
         // would land in Outside.
         fs::create_directory_symlink(t.Outside.Path(), t.Home / "update" / "cache");
         t.Publish("cache/evil.txt", "evil");
     },
     {{"cache/evil.txt", std::nullopt}},
     {"evil.txt"},
     false},
    {"EmptyFileInstalls", [](HostileUpdate& t) { t.Publish("empty.txt", ""); }, {{"empty.txt", ""}}, {}, true},
    {"LowerCaseDigestInstalls",
     [](HostileUpdate& t) {
         // The digest compare ignores letter case, so a listed lowercase digest still matches and
         // the file installs.
         t.Publish("a.txt", "new a", {{"FileMD5", LowerAscii(Md5Hex("new a"))}});
     },
     {{"a.txt", "new a"}},
     {},
     true},
};

TEST_P(HostileUpdate, InstallsAndStartsOnlyCheckedFilesInsideTheProgramFolder) {
    GetParam().Arrange(*this);
    // The exit code is not checked here, and each case states its outcome through files instead.
    RunUpdater({"--yes"});
    for (const auto& [name, content] : GetParam().Expected) {
        if (content)
            EXPECT_EQ(Installed(name), *content) << name;
        else
            EXPECT_FALSE(fs::exists(Home / name)) << name;
    }
    // No case may start anything in Outside, and a 200 ms wait is enough to show the log never
    // appeared.
    EXPECT_FALSE(test::WaitForFile(Outside / "client-started.log", 200));
    for (const std::string& name : GetParam().NotOutside)
        EXPECT_FALSE(fs::exists(Outside / name)) << name;
    EXPECT_EQ(TIniFile(Home / "update.dll").ReadString("options", "IsUpdate", "") == "1", GetParam().Recorded);
    // update.dll must contain payload.sh exactly in the RunExe cases, where SetRunExe wrote it. In
    // every other case, including the one whose list publishes its own update.dll, it must not.
    EXPECT_EQ(ReadFileBytes(Home / "update.dll").find("payload.sh") == std::string::npos,
              GetParam().NotOutside != std::vector<std::string>{"client-started.log"});
    // Only cases that recorded an update go on to the second run.
    if (!GetParam().Recorded)
        return;
    // What was installed is not flagged again at the next start: the client starts at once.
    fs::remove(Home / "client-started.log");
    EXPECT_EQ(RunUpdater({"--yes"}), 0);
    EXPECT_TRUE(ClientStarted());
    // Expected is a std::map, so begin() is the smallest key. For the case listing Updater and
    // a.txt that is Updater, since uppercase sorts first, and no .bak for it may appear.
    EXPECT_FALSE(fs::exists(Home / "backup" / (GetParam().Expected.begin()->first + ".bak")));
}

// Test names come from each case's Name, so a failure shows which arrangement broke.
INSTANTIATE_TEST_SUITE_P(Cases, HostileUpdate, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax

#endif
