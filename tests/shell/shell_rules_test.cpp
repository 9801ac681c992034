// The shell's rules that need no browser: options, tab captions, the emulation setting and the origin.

#include "shell/browser_emulation.h"
#include "shell/ini_options.h"
#include "shell/platform_origin.h"
#include "shell/tab_caption.h"

#include "base/files.h"
#include "base/ini_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorax::shell {
namespace {

using test::TTempFolder;

// One case of the start-address option: the options file's text, or no file, and the StartUrl
// expected after Load.
struct TOptionsCase {
    const char* Name;
    std::optional<std::string> File; // none: no file at all
    std::string Expected;
};

class ShellOptions : public ::testing::TestWithParam<TOptionsCase> {};

TEST_P(ShellOptions, StartAddress) {
    TTempFolder folder;
    // The options are read from a file named update.dll in the temporary folder; a case without
    // text never writes it, so Load sees a missing file.
    if (GetParam().File)
        WriteFileAtomic(folder / "update.dll", *GetParam().File);
    TIniOptions options;
    options.Load(folder / "update.dll");
    EXPECT_EQ(options.StartUrl, GetParam().Expected);
}

// Only an exe section with a url key changes StartUrl; section and key names match in any case
// ([EXE], URL), and the value is kept exactly as written, query string included. A file without
// that section or key leaves the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOptions,
    ::testing::Values(TOptionsCase{"NoFile", std::nullopt, kDefaultStartUrl},
                      TOptionsCase{"NoExeSection", "[options]\r\nSubSys=voraxclient\r\n[update]\r\nurl=http://x/\r\n",
                                   kDefaultStartUrl},
                      TOptionsCase{"ExeWithoutUrl", "[exe]\r\nname=1\r\n", kDefaultStartUrl},
                      TOptionsCase{"UrlAsWritten",
                                   "[options]\r\nRunExe=x\r\n[EXE]\r\nURL=platform.example/mh/index?a=1&b\r\n",
                                   "platform.example/mh/index?a=1&b"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Pins the default start address, the same address the origin tests below use as the platform's
// start page.
TEST(ShellOptionsDefault, NamesTheStandInsStartPage) {
    EXPECT_STREQ(kDefaultStartUrl, "http://127.0.0.1:8090/mh/");
}

struct TCaptionCase {
    const char* Name;
    QString Title;
    QString Caption;
};

class TabCaptions : public ::testing::TestWithParam<TCaptionCase> {};

// TabCaption keeps titles of up to ten characters and cuts longer ones to ten followed by three
// dots, counting characters rather than UTF-16 units.
TEST_P(TabCaptions, ShortenLongTitles) {
    EXPECT_EQ(TabCaption(GetParam().Title), GetParam().Caption);
}

// E.g. "abcdefghijk" has eleven characters and becomes "abcdefghij..."; an empty title stays
// empty. The astral cases check that the cut falls between characters and never splits a surrogate
// pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabCaptions,
    ::testing::Values(TCaptionCase{"TenChineseWhole", QStringLiteral("一二三四五六七八九十"),
                                   QStringLiteral("一二三四五六七八九十")},
                      TCaptionCase{"ElevenChineseCut", QStringLiteral("一二三四五六七八九十甲"),
                                   QStringLiteral("一二三四五六七八九十...")},
                      TCaptionCase{"ElevenLatinCut", QStringLiteral("abcdefghijk"), QStringLiteral("abcdefghij...")},
                      TCaptionCase{"Empty", QString(), QString()},
                      // Ten characters outside the basic plane are twenty UTF-16 units, still shown whole.
                      TCaptionCase{"TenAstralWhole", QString::fromUcs4(U"𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉"),
                                   QString::fromUcs4(U"𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉")},
                      TCaptionCase{"ElevenAstralCutBetweenCharacters", QString::fromUcs4(U"𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊"),
                                   QString::fromUcs4(U"𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉...")}),
    [](const auto& info) { return std::string(info.param.Name); });

// The version value is read from kVersionKey in the machine file, and the setting is written under
// kEmulationKey in the user file, keyed by the program's name.
constexpr const char* kVersionKey = "Software\\Microsoft\\Internet Explorer\\Version Vector";
constexpr const char* kEmulationKey =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

struct TEmulationCase {
    const char* Name;
    std::optional<std::string> Version; // none: the machine's registry has no such value
    bool Written;
};

class BrowserEmulation : public ::testing::TestWithParam<TEmulationCase> {};

// ApplyBrowserEmulation reads the IE value from the machine file and writes 8000 for the program
// into the user file only when that value, with blanks trimmed, is 8.0000; it returns whether it
// wrote.
TEST_P(BrowserEmulation, WritesOnlyForVersionEight) {
    TTempFolder folder;
    const auto machine = folder / "machine.ini";
    // The user file sits two folders down, so a write has to create the missing folders.
    const auto user = folder / "config" / "vorax" / "registry.ini";
    // The machine file always carries an IE value in an unrelated section, so the no-value case
    // checks that only the version section is read.
    WriteFileAtomic(machine, "[Other]\r\nIE=8.0000\r\n");
    if (GetParam().Version)
        TIniFile(machine).WriteString(kVersionKey, "IE", *GetParam().Version);
    EXPECT_EQ(ApplyBrowserEmulation(machine, user), GetParam().Written);
    EXPECT_EQ(fs::exists(user) && TIniFile(user).ReadInteger(kEmulationKey, "VORAXClient.exe", 0) == 8000,
              GetParam().Written);
}

// "8.0" is refused although it is the same number, so the match is on the text 8.0000, not on its
// numeric value.
INSTANTIATE_TEST_SUITE_P(Cases, BrowserEmulation,
                         ::testing::Values(TEmulationCase{"EightWithTrailingBlank", "8.0000 ", true},
                                           TEmulationCase{"EightWithLeadingBlank", " 8.0000", true},
                                           TEmulationCase{"Nine", "9.0000", false},
                                           TEmulationCase{"EightShort", "8.0", false},
                                           TEmulationCase{"NoValue", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A refusal leaves the user file as it was: the earlier 8000 and the other program's 9000 both
// survive, and a machine file that does not exist writes nothing.
TEST(BrowserEmulationKeeps, AValueWrittenBeforeAndAMissingMachineRegistryWritesNothing) {
    TTempFolder folder;
    const auto user = folder / "registry.ini";
    WriteFileAtomic(user,
                    "[Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION]\r\n"
                    "VORAXClient.exe=8000\r\nother.exe=9000\r\n");
    WriteFileAtomic(folder / "machine.ini", std::string("[") + kVersionKey + "]\r\nIE=9.0000\r\n");
    EXPECT_FALSE(ApplyBrowserEmulation(folder / "machine.ini", user));
    EXPECT_FALSE(ApplyBrowserEmulation(folder / "none.ini", user));
    EXPECT_EQ(TIniFile(user).ReadInteger(kEmulationKey, "VORAXClient.exe", 0), 8000);
    EXPECT_EQ(TIniFile(user).ReadInteger(kEmulationKey, "other.exe", 0), 9000);
}

struct TOriginCase {
    const char* Name;
    const char* Url;
    bool Platform;
};

class PlatformOrigin : public ::testing::TestWithParam<TOriginCase> {};

TEST_P(PlatformOrigin, IsSchemeHostAndPortOfTheStartAddress) {
    // The platform origin is the start address's scheme, host and port; the path plays no part.
    TPlatformOrigin origin(QUrl(QStringLiteral("http://127.0.0.1:8090/mh/")));
    EXPECT_EQ(origin.Contains(QUrl(QString::fromUtf8(GetParam().Url))), GetParam().Platform);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformOrigin,
                         ::testing::Values(TOriginCase{"StartPage", "http://127.0.0.1:8090/mh/", true},
                                           TOriginCase{"OtherPath", "http://127.0.0.1:8090/mh/xm?xmguid=1", true},
                                           TOriginCase{"OtherPort", "http://127.0.0.1:8091/mh/", false},
                                           TOriginCase{"OtherHostSameMachine", "http://localhost:8090/mh/", false},
                                           TOriginCase{"OtherScheme", "https://127.0.0.1:8090/mh/", false},
                                           TOriginCase{"LookalikeHost", "http://127.0.0.1.evil.example:8090/", false},
                                           TOriginCase{"LocalFile", "file:///etc/passwd", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A default port counts as written, so :443 matches an https start address, while a change of
// scheme alone refuses; a file start address defines no platform origin, so it does not even
// contain itself.
TEST(PlatformOriginDefaults, DefaultPortsCountAsWrittenAndLocalStartAddressesHaveNoPlatform) {
    TPlatformOrigin web(QUrl(QStringLiteral("https://platform.example/mh/")));
    EXPECT_TRUE(web.Contains(QUrl(QStringLiteral("https://platform.example:443/mh/xm"))));
    EXPECT_FALSE(web.Contains(QUrl(QStringLiteral("http://platform.example/mh/"))));
    TPlatformOrigin local(QUrl(QStringLiteral("file:///opt/vorax/start.html")));
    EXPECT_FALSE(local.Contains(QUrl(QStringLiteral("file:///opt/vorax/start.html"))));
}

struct TNavigationCase {
    const char* Name;
    const char* From;
    const char* To;
    bool Refused;
};

class PlatformNavigation : public ::testing::TestWithParam<TNavigationCase> {};

TEST_P(PlatformNavigation, PlatformPagesReachOnlyWebAddresses) {
    TPlatformOrigin origin(QUrl(QStringLiteral("http://127.0.0.1:8090/mh/")));
    EXPECT_EQ(
        origin.RefusesNavigation(QUrl(QString::fromUtf8(GetParam().From)), QUrl(QString::fromUtf8(GetParam().To))),
        GetParam().Refused);
}

// Only navigations from a platform page are judged: leaving for file, qrc or the engine's chrome
// scheme is refused, while web addresses and about:blank pass. A page of another origin is not
// restricted here, e.g. example.org going to a file URL is not refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformNavigation,
    ::testing::Values(
        TNavigationCase{"ToFile", "http://127.0.0.1:8090/mh/", "file:///home/user/.ssh/id_rsa", true},
        TNavigationCase{"ToResource", "http://127.0.0.1:8090/mh/", "qrc:/vorax/ui.qss", true},
        TNavigationCase{"ToEngineInternals", "http://127.0.0.1:8090/mh/", "chrome://gpu", true},
        TNavigationCase{"ToProjectPage", "http://127.0.0.1:8090/mh/", "http://127.0.0.1:8090/mh/xm", false},
        TNavigationCase{"ToOtherWebSite", "http://127.0.0.1:8090/mh/", "https://example.org/", false},
        TNavigationCase{"ToBlank", "http://127.0.0.1:8090/mh/", "about:blank", false},
        TNavigationCase{"ForeignPageIsTheEnginesBusiness", "http://example.org/", "file:///tmp/x", false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax::shell
