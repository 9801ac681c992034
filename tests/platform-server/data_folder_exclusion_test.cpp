// A running server keeps its port and its data folder to itself.
#include "server_process.h"
#include "support/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorax::test {
namespace {

// Both folders are seeded alike, so the second run shares only the port with the first. It must
// exit with 1 and say that the address is in use.
TEST(PlatformServerProgram, ASecondServerOnAPortInUseFails) {
    TTempFolder folder;
    SeedPlatformServer(folder / "one", SharedSamples() / "award3" / "template", 1);
    SeedPlatformServer(folder / "two", SharedSamples() / "award3" / "template", 1);
    TServerProcess first(folder / "one", folder / "log.txt");
    ASSERT_GT(first.Port(), 0);
    std::string output;
    EXPECT_EQ(RunPlatformServer({"serve", "--data", (folder / "two").string(), "--port", std::to_string(first.Port())},
                                output),
              1);
    EXPECT_THAT(output, ::testing::HasSubstr("address in use"));
}

TEST(PlatformServerProgram, SeedingAFolderBeingServedIsRefused) {
    TTempFolder folder;
    SeedPlatformServer(folder / "data", SharedSamples() / "award3" / "template", 1);
    {
        // This object lives only inside the block, so it ends before the reseed at the bottom.
        TServerProcess server(folder / "data", folder / "log.txt");
        ASSERT_GT(server.Port(), 0);
        std::string output;
        // Reseeding the folder this server serves must exit with 1 and say that a running server
        // serves it.
        EXPECT_EQ(RunPlatformServer({"seed", "--data", (folder / "data").string(), "--template",
                                     (SharedSamples() / "award3" / "template").string()},
                                    output),
                  1);
        EXPECT_THAT(output, ::testing::HasSubstr("a running server serves"));
    }
    // Once the server has gone the folder can be seeded again.
    SeedPlatformServer(folder / "data", SharedSamples() / "award3" / "template", 1);
}

} // namespace
} // namespace vorax::test
