/*
 * Tests TIniOptions, which reads the updater's settings from the [options] section of an INI file
 * named update.dll and writes them back. Load falls back to defaults when the file is missing.
 * Save rewrites only its own keys and leaves other sections and other keys alone. ListAddress
 * joins updateurl and SubSys into the address of the file list. IsUpdate is read as a number:
 * nonzero numbers are true, and words or empty text are false.
 */
#include "updater/ini_options.h"

#include "base/files.h"
#include "base/ini_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

using test::TTempFolder;

TEST(IniOptions, DefaultsWhenTheFileIsMissing) {
    TTempFolder folder;
    TIniOptions options;
    options.Load(folder / "update.dll");
    EXPECT_EQ(options.SubSys, "voraxclient");
    EXPECT_FALSE(options.IsUpdate);
    EXPECT_EQ(options.RunExe, "voraxclient");
    EXPECT_FALSE(options.UpdateDownload);
    // The default address points at the loopback host.
    EXPECT_TRUE(options.updateurl.starts_with("http://127.0.0.1:"));
    // ListAddress is updateurl + SubSys + ".htm". With the defaults this gives
    // ".../voraxclient/voraxclient.htm".
    EXPECT_TRUE(options.ListAddress().ends_with("voraxclient/voraxclient.htm"));
}

TEST(IniOptions, SaveKeepsTheOtherSectionsAndKeys) {
    TTempFolder folder;
    const auto file = folder / "update.dll";
    // A file with a foreign [exe] section and a foreign Theme key that must survive Save.
    WriteFileAtomic(file, "[exe]\r\nurl=http://portal/\r\n[options]\r\nTheme=blue\r\nSubSys=other\r\n");
    TIniOptions options;
    options.Load(file);
    EXPECT_EQ(options.SubSys, "other");
    options.IsUpdate = true;
    options.updateurl = "http://updates.example/voraxclient/";
    options.Save(file);

    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("exe", "url", ""), "http://portal/");
    EXPECT_EQ(ini.ReadString("options", "Theme", ""), "blue");
    // Flags are written as "1" or "0", and UpdateDownload is written even though it was never set.
    EXPECT_EQ(ini.ReadString("options", "IsUpdate", ""), "1");
    EXPECT_EQ(ini.ReadString("options", "UpdateDownload", ""), "0");
    TIniOptions again;
    again.Load(file);
    EXPECT_EQ(again.SubSys, "other");
    EXPECT_TRUE(again.IsUpdate);
    EXPECT_EQ(again.ListAddress(), "http://updates.example/voraxclient/other.htm");
}

struct TFlagCase {
    const char* Text;
    bool Expected;
};

class IniOptionsFlag : public ::testing::TestWithParam<TFlagCase> {};

TEST_P(IniOptionsFlag, IsUpdateReadsNumbersOnly) {
    TTempFolder folder;
    WriteFileAtomic(folder / "update.dll", std::string("[options]\r\nIsUpdate=") + GetParam().Text + "\r\n");
    TIniOptions options;
    // Starts from the opposite value, so a pass proves that Load set the flag rather than left it
    // alone.
    options.IsUpdate = !GetParam().Expected;
    options.Load(folder / "update.dll");
    EXPECT_EQ(options.IsUpdate, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IniOptionsFlag,
                         ::testing::Values(TFlagCase{"1", true}, TFlagCase{"0", false}, TFlagCase{"2", true},
                                           TFlagCase{" 1 ", true}, TFlagCase{"yes", false}, TFlagCase{"", false},
                                           TFlagCase{"true", false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace vorax
