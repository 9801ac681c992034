/*
 * Checks the desktop helpers. NameFilters splits a ";;" filter string into Qt name filters and
 * turns a whole "*.*" pattern into "*" so that names without a dot also match. DefaultSuffix takes
 * the suffix of the first concrete pattern. DefaultProgramTarget decides which inputs become URLs
 * handed to the desktop. Chinese inputs go through Gbk, so the helpers receive GBK bytes.
 */
#include "base/text.h"
#include "ui/desktop_files.h"

#include <gtest/gtest.h>

namespace vorax {
namespace {

TEST(DesktopFiles, FiltersSplitAndAnyFileMatchesNamesWithoutADot) {
    EXPECT_EQ(NameFilters(Gbk("PDF文件 (*.pdf);;所有文件 (*.*)")),
              QStringList({QStringLiteral("PDF文件 (*.pdf)"), QStringLiteral("所有文件 (*)")}));
    // Only a whole "*.*" pattern is rewritten: "*.*.bak" stays unchanged, while the trailing "*.*"
    // becomes "*".
    EXPECT_EQ(NameFilters("Images (*.jpg *.*.bak *.*)"), QStringList({QStringLiteral("Images (*.jpg *.*.bak *)")}));
    EXPECT_TRUE(NameFilters("").isEmpty());
}

TEST(DesktopFiles, DefaultSuffixComesFromTheFirstConcretePattern) {
    EXPECT_EQ(DefaultSuffix({QStringLiteral("PDF (*.pdf)"), QStringLiteral("All (*)")}), QStringLiteral("pdf"));
    // A list that holds only "*", like an empty list, yields an empty suffix.
    EXPECT_EQ(DefaultSuffix({QStringLiteral("All (*)")}), QString());
    EXPECT_EQ(DefaultSuffix({}), QString());
}

struct TTargetCase {
    const char* Input;
    const char* Url; // empty: refused
};

class DefaultProgramTargetTest : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(DefaultProgramTargetTest, OnlyWebMailAndLocalFilesAreHandedToTheDesktop) {
    const QUrl url = DefaultProgramTarget(Gbk(GetParam().Input));
    EXPECT_EQ(url.toString(), QString::fromUtf8(GetParam().Url)) << GetParam().Input;
    // A refused input must give an invalid QUrl, whose string form is empty.
    EXPECT_EQ(url.isValid(), *GetParam().Url != '\0');
}

// Local paths become file URLs, and an upper-case scheme is lower-cased. Here http, https, mailto
// and file pass, while javascript, smb and blank input are refused.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultProgramTargetTest,
                         ::testing::Values(TTargetCase{"/tmp/推荐书.pdf", "file:///tmp/推荐书.pdf"},
                                           TTargetCase{"http://example.org/a?b=1", "http://example.org/a?b=1"},
                                           TTargetCase{"HTTPS://example.org/", "https://example.org/"},
                                           TTargetCase{"mailto:office@example.org", "mailto:office@example.org"},
                                           TTargetCase{"file:///tmp/a.doc", "file:///tmp/a.doc"},
                                           TTargetCase{"javascript:alert(1)", ""}, TTargetCase{"smb://host/share", ""},
                                           TTargetCase{"   ", ""}));

} // namespace
} // namespace vorax
