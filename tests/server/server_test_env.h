#pragma once

#include "base/files.h"
#include "server/diagnostic_log.h"
#include "server/proxy_data.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vorax::test {

// A private program folder, a scripted user, the proxy switched off and the log off, for each test.
class TServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("VORAX_HOME"))
            FOldHome = home;
        setenv("VORAX_HOME", FHome.Path().c_str(), 1);
        ProxyData() = {};
        SetLogEnabled(false);
        SetLogClock({});
    }

    void TearDown() override {
        if (FOldHome)
            setenv("VORAX_HOME", FOldHome->c_str(), 1);
        else
            unsetenv("VORAX_HOME");
        ProxyData() = {};
        SetLogEnabled(false);
        SetLogClock({});
    }

    std::string LogText() const {
        const auto file = FHome.Path() / "vorax.log";
        return std::filesystem::exists(file) ? ReadFileBytes(file) : std::string();
    }

    // Every message box shown was application-owned and top-most, as the request layer shows them.
    void ExpectOwnedTopMost() const {
        for (const auto& i : FUi.Interactions())
            if (i.Kind == "message") {
                EXPECT_EQ(i.Message.Owner, TOwner::Application);
                EXPECT_TRUE(i.Message.TopMost);
            }
    }

    TTempFolder FHome;
    TScopedScriptedUi FUi;
    std::optional<std::string> FOldHome;
};

} // namespace vorax::test
