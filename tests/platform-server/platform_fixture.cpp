/*
 * Runs one seeded server per test process and gives tests helpers to reach it over HTTP. Get
 * builds that environment on first use. SetUp checks that the server has a port, then resets it
 * through the control path. Each request helper builds a fresh client with URL encoding off, so
 * query values are sent as the caller passes them, while PostForm and Control encode values with
 * FormEncode first.
 */
#include "platform_fixture.h"

#include <cstdio>

namespace vorax::test {

TPlatformEnv& TPlatformEnv::Get() {
    // Destroyed at exit: the server stops before its folder goes.
    static std::unique_ptr<TPlatformEnv> env = [] {
        auto made = std::make_unique<TPlatformEnv>();
        made->Seeded = SeedPlatformServer(made->Folder / "data", SharedSamples() / "award3" / "template");
        // Process is declared after Folder in TPlatformEnv, so it is destroyed before the folder.
        made->Process = std::make_unique<TServerProcess>(made->Folder / "data", made->Folder / "server.log");
        return made;
    }();
    return *env;
}

void TPlatformServerTest::SetUp() {
    ASSERT_GT(Env().Process->Port(), 0) << Env().Process->Log();
    // Resetting before each test undoes data, status values and planned answers left by the
    // previous test.
    ASSERT_EQ(Control("reset"), "ok");
}

httplib::Client TPlatformServerTest::Client() {
    httplib::Client client("127.0.0.1", Env().Process->Port());
    client.set_url_encode(false);
    client.set_read_timeout(20, 0);
    return client;
}

std::string TPlatformServerTest::Query(const TFields& fields) {
    std::string query;
    // For example, fields a=1 and b=2 become ?a=1&b=2, and no fields give an empty string.
    for (const auto& [key, value] : fields)
        query += (query.empty() ? "?" : "&") + key + "=" + value;
    return query;
}

std::string TPlatformServerTest::FormEncode(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        // Bytes that isalnum accepts are kept. Any other byte, including each byte of a multibyte
        // character, becomes %XX, so "a b/" becomes a+b%2F.
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

httplib::Result TPlatformServerTest::Get(const std::string& path, const TFields& query) {
    return Client().Get(("/" + path + Query(query)).c_str());
}

std::string TPlatformServerTest::GetText(const std::string& path, const TFields& query) {
    auto result = Get(path, query);
    return result ? result->body : std::string();
}

std::string TPlatformServerTest::PostForm(const std::string& path, const TFields& fields) {
    std::string body;
    for (const auto& [key, value] : fields)
        body += key + "=" + FormEncode(value) + "&";
    auto result = Client().Post(("/" + path).c_str(), body, "application/x-www-form-urlencoded");
    return result ? result->body : std::string();
}

std::string TPlatformServerTest::Upload(const std::string& path, const TFields& query, const std::string& content,
                                        const std::string& field) {
    // The field name doubles as the part's file name.
    httplib::MultipartFormDataItems items = {{field, content, field, "multipart/form-data"}};
    auto result = Client().Post(("/" + path + Query(query)).c_str(), items);
    return result ? result->body : std::string();
}

std::string TPlatformServerTest::Control(const std::string& what, const TFields& params) {
    TFields encoded;
    // Only values are encoded; keys are sent as they are.
    for (const auto& [key, value] : params)
        encoded.emplace_back(key, FormEncode(value));
    return GetText("__control/" + what, encoded);
}

nlohmann::json TPlatformServerTest::ProjectState(int i) {
    // An empty answer after a failed request makes parse throw.
    return nlohmann::json::parse(Control("state", {{"xmguid", Xmguid(i)}}));
}

void TPlatformServerTest::SetStatus(int i, const TFields& values) {
    TFields params = {{"xmguid", Xmguid(i)}};
    params.insert(params.end(), values.begin(), values.end());
    // ASSERT_EQ in a void helper returns from this helper only, so the calling test keeps running
    // after the failure is recorded.
    ASSERT_EQ(Control("status", params), "ok");
}

} // namespace vorax::test
