#include "model/data_digest.h"

#include "base/files.h"
#include "base/text.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace vorax::test {
namespace {

// The sample answers were written independently: the digest answer belongs to the data answer.
TEST(DataDigest, MatchesTheSampleServerAnswers) {
    const auto server = SharedSamples() / "award3" / "server";
    std::string data = ReadFileBytes(server / "getxm.action.xml");
    std::string answer = Trim(ReadFileBytes(server / "getxmxmlmd5.action.txt"));
    EXPECT_EQ("xmxml_md5=" + DataDigest(data), answer);
}

TEST(DataDigest, LineEndsDoNotMatter) {
    EXPECT_EQ(DataDigest("a\nb"), DataDigest("a\r\nb\r\n"));
    EXPECT_EQ(DataDigest("a\rb\n"), DataDigest("a\r\nb"));
    EXPECT_NE(DataDigest("a\nb"), DataDigest("a\n\nb"));
}

} // namespace
} // namespace vorax::test
