#pragma once

#include "server_process.h"

#include "support/test_env.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorax::test {

using TFields = std::vector<std::pair<std::string, std::string>>;

// One server per test process, seeded from the sample template; every test starts from the seed.
struct TPlatformEnv {
    TTempFolder Folder;
    nlohmann::json Seeded;
    std::unique_ptr<TServerProcess> Process;

    static TPlatformEnv& Get();
};

class TPlatformServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    static TPlatformEnv& Env() { return TPlatformEnv::Get(); }
    static std::string Rwguid() { return Env().Seeded["task"]["rwguid"]; }
    static std::string Xmguid(int i = 0) { return Env().Seeded["projects"][i]["xmguid"]; }
    static std::string Pass(int i = 0) { return Env().Seeded["projects"][i]["checkCode"]; }
    static std::string AskNo(int i = 0) { return Env().Seeded["projects"][i]["askNo"]; }

    // The identifiers of project i in the order the endpoint index gives for most GETs.
    static TFields Ids(int i = 0) { return {{"xmguid", Xmguid(i)}, {"xmpass", Pass(i)}, {"rwguid", Rwguid()}}; }

    static httplib::Client Client();
    // GET with the keys in the given order, values sent as they are; empty text after a failure.
    static std::string GetText(const std::string& path, const TFields& query);
    static httplib::Result Get(const std::string& path, const TFields& query);
    // A form post as the client sends it: letters and digits kept, blank as "+", the rest %XX.
    static std::string PostForm(const std::string& path, const TFields& fields);
    // A multipart post of one file part.
    static std::string Upload(const std::string& path, const TFields& query, const std::string& content,
                              const std::string& field = "file");
    static std::string Control(const std::string& what, const TFields& params = {});
    static nlohmann::json ProjectState(int i = 0);
    // Sets status values of project i through the control path.
    static void SetStatus(int i, const TFields& values);

    static std::string Query(const TFields& fields);
    static std::string FormEncode(const std::string& value);
};

} // namespace vorax::test
