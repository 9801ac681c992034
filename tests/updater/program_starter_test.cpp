/*
 * Tests StartProgram and CallDllUnregisterServer. The scripted UI records every hand-off to the
 * desktop, so a test can tell a direct start from an "open with the default program" request. An
 * executable is started directly with no UI interaction. Any other existing file is handed to the
 * default program. A missing or unrunnable file gives false. CallDllUnregisterServer loads a
 * shared library and reports whether it called the entry point, found none, or could not load the
 * file.
 */
#include "updater/program_starter.h"

#include "base/files.h"
#include "base/text.h"
#include "support/scripted_ui.h"
#include "update_site.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;

TEST(StartProgram, RunsAnExecutableDetachedInItsFolder) {
    TTempFolder folder;
    test::TScopedScriptedUi ui;
    // The script leaves client-started.log in its folder when it runs, so the start can be
    // observed from outside.
    test::WriteClientScript(folder / "voraxclient");
    EXPECT_TRUE(StartProgram(folder / "voraxclient"));
    // The program is detached, so the test waits for its file instead of for the process.
    EXPECT_TRUE(test::WaitForFile(folder / "client-started.log"));
    // A direct start goes through no UI interaction at all.
    EXPECT_TRUE(ui.Interactions().empty());
}

TEST(StartProgram, HandsOtherFilesToTheDefaultProgram) {
    TTempFolder folder;
    test::TScopedScriptedUi ui;
    WriteFileAtomic(folder / "说明.txt", "read me");
    EXPECT_TRUE(StartProgram(folder / "说明.txt"));
    ASSERT_EQ(ui.Interactions().size(), 1u);
    EXPECT_EQ(ui.Interactions()[0].Kind, "open-default");
    // The recorded text is the full path of the file, compared as UTF-8.
    EXPECT_EQ(Utf8(ui.Interactions()[0].Text), (folder / "说明.txt").string());
    EXPECT_FALSE(StartProgram(folder / "absent"));
}

TEST(StartProgram, AnExecutableThatCannotRunIsReported) {
    TTempFolder folder;
    WriteFileAtomic(folder / "broken", "not a program");
    // It has the execute bit but is not a program. Starting it must fail and report false, not
    // succeed.
    fs::permissions(folder / "broken", fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_FALSE(StartProgram(folder / "broken"));
}

TEST(CallDllUnregisterServer, CallsTheEntryPointOrSaysWhyNot) {
    TTempFolder folder;
    // The libraries are copied into the temporary folder, so the probe writes its log there,
    // beside the copy.
    fs::copy_file(VORAX_UNREGISTER_PROBE, folder / "probe.so");
    fs::copy_file(VORAX_NO_ENTRY_PROBE, folder / "plain.so");
    WriteFileAtomic(folder / "text.so", "not a library");
    EXPECT_EQ(CallDllUnregisterServer(folder / "probe.so"), TUnregisterResult::Called);
    // One line per call proves that the entry point ran exactly once.
    EXPECT_EQ(ReadFileBytes(folder / "unregistered.log"), "DllUnregisterServer\n");
    EXPECT_EQ(CallDllUnregisterServer(folder / "plain.so"), TUnregisterResult::NoEntryPoint);
    // A file that is not a library and a file that does not exist both give NotLoaded.
    EXPECT_EQ(CallDllUnregisterServer(folder / "text.so"), TUnregisterResult::NotLoaded);
    EXPECT_EQ(CallDllUnregisterServer(folder / "absent.so"), TUnregisterResult::NotLoaded);
}

} // namespace
} // namespace vorax
