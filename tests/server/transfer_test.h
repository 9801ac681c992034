#pragma once

#include "platform_stand_in.h"
#include "server_test_env.h"

#include "base/files.h"
#include "base/text.h"

#include <gmock/gmock.h>

#include <string>

namespace vorax::test {

// A transfer test against the real stand-in server, reset to its seed before each test.
class TTransferTest : public TServerTest {
protected:
    void SetUp() override {
        TServerTest::SetUp();
#ifndef VORAX_PLATFORM_SERVER
        GTEST_SKIP() << "the stand-in platform server is not part of this build";
#endif
        ASSERT_TRUE(Server().Running()) << "the stand-in platform server did not start";
        Server().Reset();
        Server().TakeRequests("");
    }

    static TPlatformStandIn& Server() {
        return TPlatformStandIn::Get();
    }

    // Plans the server's next `count` answers to `path`.
    static void PlanAnswer(const std::string& path, const std::string& text, int count = 1) {
        ASSERT_EQ(Server().Control("answer", {{"path", path}, {"text", text}, {"count", std::to_string(count)}}), "ok");
    }
    // The next `count` requests to `path` lose their connection.
    static void PlanBreak(const std::string& path, int count = 1) {
        ASSERT_EQ(Server().Control("break", {{"path", path}, {"count", std::to_string(count)}}), "ok");
    }
    // The next `count` requests to `path` are served normally (used to let a later rule wait its turn).
    static void PlanPass(const std::string& path, int count) {
        ASSERT_EQ(Server().Control("delay", {{"path", path}, {"ms", "0"}, {"count", std::to_string(count)}}), "ok");
    }

    // A file of `size` bytes whose content changes from byte to byte.
    std::filesystem::path MakeFile(const std::string& name, std::size_t size) const {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        const auto path = FFiles.Path() / name;
        WriteFileAtomic(path, bytes);
        return path;
    }

    TTempFolder FFiles;
};

} // namespace vorax::test
