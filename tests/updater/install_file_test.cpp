/*
 * Tests InstallFileAtomic, which copies a downloaded file over an installed one. The copy keeps
 * the installed file's permissions and adds owner write. A new file becomes executable only when
 * it is a script. Missing target folders are created, and no temporary copy remains. A missing
 * source throws before the target is touched.
 */
#include "updater/install_file.h"

#include "base/files.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;

bool Executable(const fs::path& file) {
    // True when the owner may execute the file.
    return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

TEST(InstallFileAtomic, ReplacesAndKeepsPermissionsOfTheInstalledFile) {
    TTempFolder folder;
    WriteFileAtomic(folder / "new", "new bytes");
    WriteFileAtomic(folder / "prog", "old bytes");
    // The target starts read-only for the owner but executable, so the test can see which bits
    // carry over.
    fs::permissions(folder / "prog", fs::perms::owner_read | fs::perms::owner_exec);
    InstallFileAtomic(folder / "new", folder / "prog");
    EXPECT_EQ(ReadFileBytes(folder / "prog"), "new bytes");
    EXPECT_TRUE(Executable(folder / "prog"));
    // Owner write is added even though the old file lacked it.
    EXPECT_NE(fs::status(folder / "prog").permissions() & fs::perms::owner_write, fs::perms::none);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
        ++entries;
    // Two entries means "new" and "prog". The source stays where it was, and no temporary copy is
    // left.
    EXPECT_EQ(entries, 2) << "no temporary copy is left behind";
}

TEST(InstallFileAtomic, NewProgramsBecomeExecutableOtherFilesDoNot) {
    TTempFolder folder;
    WriteFileAtomic(folder / "script", "#!/bin/sh\nexit 0\n");
    WriteFileAtomic(folder / "text", "plain");
    // The folder "sub" does not exist yet, so the install must create it.
    InstallFileAtomic(folder / "script", folder / "sub" / "script");
    InstallFileAtomic(folder / "text", folder / "sub" / "text");
    // The file starting with "#!" becomes executable; the plain text file does not.
    EXPECT_TRUE(Executable(folder / "sub" / "script"));
    EXPECT_FALSE(Executable(folder / "sub" / "text"));
}

TEST(InstallFileAtomic, AMissingSourceLeavesTheTargetAlone) {
    TTempFolder folder;
    WriteFileAtomic(folder / "prog", "old");
    // The failure comes out as std::filesystem's exception and leaves the installed bytes
    // unchanged.
    EXPECT_THROW(InstallFileAtomic(folder / "absent", folder / "prog"), fs::filesystem_error);
    EXPECT_EQ(ReadFileBytes(folder / "prog"), "old");
}

} // namespace
} // namespace vorax
