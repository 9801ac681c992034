/*
 * Runs vorax inspect on packages and folders built from the demo and award3 samples and checks the
 * JSON it prints on standard output. Covered are the package summary, the --table option, and that
 * inspecting leaves a folder byte for byte as it was. Broken folders must give a non-zero exit and
 * a message naming the file and the cause.
 */
#include "base/files.h"
#include "cli_runner.h"
#include "model/build_data_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace vorax {
namespace {

using test::Quote;
using test::RunVorax;

fs::path Demo() {
    return test::TestData() / ".." / ".." / "samples" / "demo" / "project";
}

nlohmann::json Inspect(const std::string& args) {
    auto run = RunVorax("inspect " + args);
    // Any exit code but 0 fails the test, and parse throws if standard output is not JSON.
    EXPECT_EQ(run.ExitCode, 0) << run.Out;
    return nlohmann::json::parse(run.StdOut);
}

TEST(InspectCommandTest, SummarisesTheDemoPackage) {
    test::TTempFolder temp;
    // Packing writes its scratch archive beside the folder: pack a copy, not the repository's samples.
    fs::copy(Demo(), temp / "project", fs::copy_options::recursive);
    // An empty result from packing stops the test before anything is inspected.
    ASSERT_FALSE(TBuildDataFile().PackWorkFolder(temp / "project" / "", temp / "demo.dat").empty());
    auto json = Inspect(Quote((temp / "demo.dat").string()));
    EXPECT_EQ(json["kind"], "package");
    EXPECT_EQ(json["project"]["UseAward"], "9");
    // Only the first template is examined.
    const auto& t = json["templates"].at(0);
    EXPECT_EQ(t["info"]["AwardCaption"], "演示科学技术奖");
    std::set<std::string> kinds;
    for (const auto& form : t["forms"])
        kinds.insert(form["type"]);
    // The demo's forms must cover seven distinct form types.
    EXPECT_EQ(kinds.size(), 7u);
    const auto& base = t["tables"].at(0);
    EXPECT_EQ(base["name"], "T_XM_BASEINFO");
    // XM_YEAR must come out as a JSON number, not a string.
    EXPECT_EQ(base["records"].at(0)["XM_YEAR"], 2025);
    EXPECT_EQ(base["records"].at(0)["XM_NAME"], "城市供水管网漏损智能监测关键技术及应用");
    EXPECT_EQ(t["codes"].at(0)["rows"], 2);
    EXPECT_EQ(t["attachments"].at(0)["files"].at(0)["fileName"], "验收意见.pdf");
    EXPECT_EQ(t["bigTexts"].at(0)["form"], "T_XM_JJ");
    EXPECT_TRUE(json["warnings"].empty());
}

TEST(InspectCommandTest, TableOptionLimitsTheRecords) {
    // The table name is given in lower case and matched regardless of case; the reply names it
    // T_XM_PERSON.
    auto json = Inspect(Quote((test::SharedSamples() / "award3" / "project").string()) + " --table t_xm_person");
    EXPECT_EQ(json["kind"], "folder");
    EXPECT_FALSE(json.contains("templates")) << "only the table asked for is shown";
    EXPECT_EQ(json["table"]["name"], "T_XM_PERSON");
    EXPECT_GT(json["table"]["columns"].size(), 0u);
    // Equal sizes show that every record of the table is listed.
    EXPECT_EQ(json["table"]["records"].size(), json["table"]["recordCount"].get<std::size_t>());
}

// Everything below a folder: relative name and content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "";
    return files;
}

TEST(InspectCommandTest, LeavesTheInspectedFolderAsItWas) {
    test::TTempFolder temp;
    fs::copy(Demo(), temp / "project", fs::copy_options::recursive);
    // A file named in another case than its listing is what the loader would rename.
    fs::rename(temp / "project" / "9" / "Event.xml", temp / "project" / "9" / "EVENT.XML");
    const auto before = Snapshot(temp / "project");
    auto run = RunVorax("inspect " + Quote((temp / "project").string()));
    EXPECT_EQ(run.ExitCode, 0) << run.Out;
    // The whole snapshot, names included, must be unchanged, so EVENT.XML must keep its name and
    // its bytes.
    EXPECT_EQ(Snapshot(temp / "project"), before);
}

struct TBrokenFolder {
    const char* Name;
    // Damages the copied project so that inspect fails.
    void (*Break)(const fs::path& project);
    // Text that must appear in the combined output; NotShown must not appear there.
    const char* Shown;
    const char* NotShown;
};

class InspectBrokenFolderTest : public ::testing::TestWithParam<TBrokenFolder> {};

// Failures name the file in readable text and give the real cause.
TEST_P(InspectBrokenFolderTest, NamesTheFileAndTheCause) {
    test::TTempFolder temp;
    fs::copy(Demo(), temp / "project", fs::copy_options::recursive);
    GetParam().Break(temp / "project");
    auto run = RunVorax("inspect " + Quote((temp / "project").string()));
    // Only a non-zero code is required; the message itself is checked through Shown and NotShown.
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Out.find(GetParam().Shown), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find(GetParam().NotShown), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(Folders, InspectBrokenFolderTest,
                         ::testing::Values(TBrokenFolder{"MalformedProjectFile",
                                                         [](const fs::path& project) {
                                                             // The project file becomes an unclosed XML document;
                                                             // the report must name it as readable text and must
                                                             // not contain the raw bytes given as NotShown.
                                                             WriteFileAtomic(project / "工程文件.xml",
                                                                             "<Project><broken");
                                                         },
                                                         "工程文件.xml", "\xB9\xA4"},
                                           TBrokenFolder{"UnreadableTemplateFile",
                                                         [](const fs::path& project) {
                                                             // A folder of the same name replaces the file, so
                                                             // the message must say it is a folder rather than
                                                             // report an empty document.
                                                             fs::remove(project / "9" / "DataControl.xml");
                                                             fs::create_directory(project / "9" / "DataControl.xml");
                                                         },
                                                         "/project/9/DataControl.xml: it is a folder",
                                                         "empty document"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax
