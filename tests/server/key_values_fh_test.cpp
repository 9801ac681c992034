/*
 * Tests TKeyValuesFH's splitting of server answers into items, with quoting, line breaks and
 * blanks, and its lookup by key. It also reads real sample answers and loads random bytes to check
 * that Load always finishes. TKeyValues gets the same random input for the same reason.
 */
#include "server/key_values_fh.h"

#include "base/files.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vorax {
namespace {

struct TSplitCase {
    const char* Text;
    std::vector<std::string> Items;
};

// Test names must stay on one line.
void PrintTo(const TSplitCase& c, std::ostream* out) {
    // Shows CR, LF and TAB as words, so a printed parameter stays on one line.
    for (const char ch : std::string_view(c.Text))
        *out << (ch == '\r' ? "CR" : ch == '\n' ? "LF" : ch == '\t' ? "TAB" : std::string(1, ch));
}

class KeyValuesFHSplitTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(KeyValuesFHSplitTest, SplitsIntoItems) {
    TKeyValuesFH values;
    // Each case's items are compared in order, empty items included.
    values.Load(GetParam().Text);
    std::vector<std::string> items;
    for (int i = 0; i < values.Count(); ++i)
        items.push_back(values.Item(i));
    EXPECT_EQ(items, GetParam().Items);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyValuesFHSplitTest,
    ::testing::Values(TSplitCase{"Version=2.1;Downloadpath=files/a b.dat;MD5=ABC",
                                 {"Version=2.1", "Downloadpath=files/a/b.dat", "MD5=ABC"}},
                      TSplitCase{"\r\n\r\n  a=1;b=2  \r\n", {"a=1", "b=2"}}, TSplitCase{"a;;b", {"a", "", "b"}},
                      TSplitCase{"a;", {"a", ""}}, TSplitCase{"a\r\n\tb", {"a", "b"}},
                      TSplitCase{"a\r\n;\r\nb", {"a", "b"}}, TSplitCase{"\"x;y\r\nz\";c", {"x;y\r\nz", "c"}},
                      TSplitCase{"\"say \"\"hi\"\"\"", {"say/\"hi\""}}, TSplitCase{"\"open;to end", {"open;to/end"}},
                      TSplitCase{"\"q\"tail;d", {"q", "tail", "d"}}, TSplitCase{"", {}}, TSplitCase{";", {"", ""}}));

TEST(KeyValuesFHTest, ValuesAndItemsPastTheEnd) {
    TKeyValuesFH values;
    values.Load("1;scguid=AB98;state=-6");
    EXPECT_EQ(values.Item(0), "1");
    // Keys match in any case; an item without '=', like the leading "1", is reached only by index.
    EXPECT_EQ(values.Value("SCGUID"), "AB98");
    EXPECT_EQ(values.Value("state"), "-6");
    // An index past either end gives an empty string rather than failing.
    EXPECT_EQ(values.Item(3), "");
    EXPECT_EQ(values.Item(-1), "");
}

TEST(KeyValuesFHTest, ReadsTheSampleAnswers) {
    const auto server = test::SharedSamples() / "award3/server";
    TKeyValuesFH version;
    version.Load(ReadFileBytes(server / "gettemplateversion.jsp.txt"));
    EXPECT_EQ(version.Value("Version"), "1.2.8");
    EXPECT_EQ(version.Value("Downloadpath"), "http://kjjl.example.org/xmdata/template/2024/kjjb3_1.2.8.MB");
    EXPECT_EQ(version.Value("MD5"), "57982F1CF3C909A15E81EF805AB00CA3");
    TKeyValuesFH pdf;
    pdf.Load(ReadFileBytes(server / "createpdffile.action.txt"));
    EXPECT_EQ(pdf.Value("state"), "-6");
    EXPECT_EQ(pdf.Value("date"), "2024-05-28/16:20:05");
    // A key that is present with nothing after '=' gives an empty value.
    EXPECT_EQ(pdf.Value("outtime"), "");
}

// Random bytes drawn mostly from the separators: every load must finish and stay consistent.
TEST(KeyValuesFHTest, SurvivesRandomInput) {
    // A fixed seed makes every round repeat from run to run.
    std::mt19937 random(20240528);
    // The explicit length keeps the embedded NUL, so all 12 bytes, separators included, can be
    // drawn.
    const std::string alphabet = std::string(";=\" \r\n\t\0a\xb0\xa1\xff", 12);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 64, ' ');
        for (auto& c : text)
            c = random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        TKeyValuesFH fh;
        fh.Load(text);
        std::size_t total = 0;
        for (int i = 0; i < fh.Count(); ++i)
            total += fh.Item(i).size();
        // Splitting only drops or replaces bytes, so the items together can never be longer than
        // the input.
        EXPECT_LE(total, text.size());
        TKeyValues kv;
        kv.Load(text);
        (void)fh.Value("a");
        (void)kv.Value("a");
    }
}

} // namespace
} // namespace vorax
