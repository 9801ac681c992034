#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <memory>
#include <string>

#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace vorax {

class TVORAX;

namespace test {

// Our demo template and project (samples/demo).
std::filesystem::path DemoSamples();
// Packs a project folder into a data package at `package`.
void PackFolder(const std::filesystem::path& folder, const std::filesystem::path& package);
// The first record's value of a field, GBK.
std::string FieldValue(TVORAX& control, const char* table, const char* field);
// Edits the first record's field and posts, as typing into the form does.
void EditField(TVORAX& control, const char* table, const char* field, const std::string& gbkValue);
// The visible page's objectName.
QString VisiblePage(const TVORAX& control);

// A control test: scripted answers for the user, and a program folder, data folder and configuration
// folder of its own, so local packages, recovery packages and the registry file start empty.
class TControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TScopedScriptedUi Ui;
    TTempFolder Home;

private:
    std::string FSavedHome;
};

} // namespace test
} // namespace vorax
