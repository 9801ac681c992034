/*
 * Checks that ScanTemplatePackages picks the packages in a folder, fills the report list and
 * writes two list files into the output folder. WritePackage builds a GBK project file in its own
 * source folder and packs it under packages/, so each test sets up a real folder of packages. The
 * first test mixes extension case, a non-package file and two versions of one name. The second
 * shows that an empty folder leaves no list files behind.
 */
#include "control/template_scan.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/text.h"
#include "control_fixture.h"
#include "model/template_report.h"

namespace vorax {
namespace {

// A template package whose project file names `name` at `version` with the given awards.
void WritePackage(const test::TTempFolder& root, const std::string& file, const char* name, const char* version,
                  const char* awards) {
    // Each package gets its own source folder, such as src_a.MB, so two packages never share a
    // project file.
    const auto folder = root / ("src_" + file);
    std::filesystem::create_directories(folder);
    // The text is converted with Gbk to match the GB2312 declaration. The name, version and awards
    // are spliced in unescaped, so callers pass plain text and ready-made award markup.
    WriteFileAtomic(folder / "工程文件.xml",
                    Gbk(std::string("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<templates><Project><ProjectName>") +
                        name + "</ProjectName><TemplateVersion>" + version + "</TemplateVersion></Project><AWARDS>" +
                        awards + "</AWARDS></templates>"));
    std::filesystem::create_directories(root / "packages");
    // The packed file keeps the extension it was given, which lets the tests see which names the
    // scan accepts.
    test::PackFolder(folder, root / "packages" / file);
}

TEST(TemplateScanTest, TheHigherVersionWinsWhateverTheOrderAndBothListsAreWritten) {
    test::TTempFolder root;
    WritePackage(root, "a.MB", "自然科学奖", "1.9", "<a>一等奖</a><a>二等奖</a>");
    WritePackage(root, "b.mb", "自然科学奖", "1.10", "<a>一等奖</a>");
    WritePackage(root, "c.MB", "技术发明奖", "2.0", "<a>特等奖</a>");
    // The d.txt package must not be counted: Count() of 2 shows only .MB and .mb files are read,
    // in either case.
    WritePackage(root, "d.txt", "其他", "9.9", "");
    TTemplateReports reports;
    ScanTemplatePackages(root / "packages", root.Path(), reports);
    ASSERT_EQ(reports.Count(), 2);
    const TTemplateReport* natural = reports.Find(Gbk("自然科学奖"));
    ASSERT_NE(natural, nullptr);
    // The version is compared as a number with the dot removed, so 1.10 (110) beats 1.9 (19)
    // whatever the folder order.
    EXPECT_EQ(natural->TemplateVersion, "1.10") << "1.10 counts as 110, 1.9 as 19";
    // The list files are written in GBK, so they are converted to UTF-8 before searching.
    const std::string versions = Utf8(ReadFileBytes(root / "~E300001.tmp"));
    EXPECT_NE(versions.find("Name=自然科学奖Version=1.10Path="), std::string::npos) << versions;
    EXPECT_EQ(versions.find("Version=1.9Path"), std::string::npos);
    EXPECT_NE(versions.find("b.mb\n\r\r\n"), std::string::npos) << "each entry ends LF CR, each line CR LF";
    const std::string awards = Utf8(ReadFileBytes(root / "~Eawards1001.tmp"));
    // The awards come from whichever package of a name the folder lists first, once.
    EXPECT_NE(awards.find("自然科学奖\r\n一等奖\r\n"), std::string::npos) << awards;
    // find equal to rfind proves the name's block appears once, although two packages carry that
    // name.
    EXPECT_EQ(awards.find("-End自然科学奖"), awards.rfind("-End自然科学奖"));
    EXPECT_NE(awards.find("技术发明奖\r\n特等奖\r\n-End技术发明奖\r\n"), std::string::npos);
}

TEST(TemplateScanTest, AFolderWithoutPackagesWritesNothing) {
    test::TTempFolder root;
    std::filesystem::create_directories(root / "empty");
    TTemplateReports reports;
    ScanTemplatePackages(root / "empty", root.Path(), reports);
    // No list file may appear when there is nothing to list.
    EXPECT_FALSE(std::filesystem::exists(root / "~E300001.tmp"));
    EXPECT_FALSE(std::filesystem::exists(root / "~Eawards1001.tmp"));
}

} // namespace
} // namespace vorax
