/*
 * Backs the control tests. SetUp points VORAX_HOME, XDG_DATA_HOME and XDG_CONFIG_HOME at new
 * folders under the test's own Home, and TearDown puts back the saved VORAX_HOME. The free helpers
 * find the demo samples, pack folders, and read or edit the first record of a template table
 * through a loaded control.
 */
#include "control_fixture.h"

#include <QWidget>

#include <cstdlib>

#include "base/memdata.h"
#include "control/vorax.h"
#include "model/build_data_file.h"
#include "model/template_data.h"

namespace vorax::test {

namespace {

void SetEnv(const char* name, const std::filesystem::path& value) {
    // The folder is created before the variable is set, so code that reads the variable finds the
    // folder present.
    std::filesystem::create_directories(value);
    setenv(name, value.c_str(), 1);
}

// Looks the table up in the loaded template and moves its record set to the first record, which is
// the record FieldValue and EditField both work on.
TMemDataSet& Records(TVORAX& control, const char* table) {
    TTemplateTable* found = control.TemplateData()->Tables.Find(table);
    EXPECT_NE(found, nullptr) << table;
    found->RecordSet.First();
    return found->RecordSet;
}

} // namespace

std::filesystem::path DemoSamples() {
    return TestData().parent_path().parent_path() / "samples" / "demo";
}

void PackFolder(const std::filesystem::path& folder, const std::filesystem::path& package) {
    // An empty result from PackWorkFolder counts as failure. The fatal assertion returns only from
    // this helper; the calling test goes on.
    ASSERT_FALSE(TBuildDataFile().PackWorkFolder(folder, package).empty()) << folder;
}

std::string FieldValue(TVORAX& control, const char* table, const char* field) {
    return Records(control, table).FieldByName(field).AsString();
}

void EditField(TVORAX& control, const char* table, const char* field, const std::string& gbkValue) {
    TMemDataSet& records = Records(control, table);
    records.Edit();
    records.FieldByName(field).SetAsString(gbkValue);
    records.Post();
}

// Returns the name of the first child, in findChildren order, whose parent is named pnlEdit and
// which is visible within the control. Returns an empty string when there is none.
QString VisiblePage(const TVORAX& control) {
    for (QWidget* page : control.findChildren<QWidget*>())
        if (page->parentWidget() && page->parentWidget()->objectName() == "pnlEdit" && page->isVisibleTo(&control))
            return page->objectName();
    return {};
}

void TControlTest::SetUp() {
    // Only VORAX_HOME is saved. If it was unset, FSavedHome stays empty and TearDown unsets it
    // again.
    if (const char* home = std::getenv("VORAX_HOME"))
        FSavedHome = home;
    SetEnv("VORAX_HOME", Home / "program");
    SetEnv("XDG_DATA_HOME", Home / "data");
    SetEnv("XDG_CONFIG_HOME", Home / "config");
}

void TControlTest::TearDown() {
    if (FSavedHome.empty())
        unsetenv("VORAX_HOME");
    else
        setenv("VORAX_HOME", FSavedHome.c_str(), 1);
}

} // namespace vorax::test
