// Word-to-PDF conversion with a real LibreOffice.
#include "documents/word_to_pdf.h"

#include "base/text.h"
#include "documents/big_text_inputs.h"
#include "documents/documents_test_util.h"
#include "support/scripted_ui.h"

#include <gmock/gmock.h>

namespace vorax::test {
namespace {

namespace fs = std::filesystem;

// SetUp skips every test when TWordToPdf::Available() is false; FOut gives each test its own
// output folder.
class WordToPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TWordToPdf::Available())
            GTEST_SKIP() << "LibreOffice (soffice) is not on PATH: install libreoffice-writer to test the conversion";
    }

    TScopedScriptedUi FUi;
    TTempFolder FOut;
};

// Converts the sample .doc and expects a real PDF written directly into the folder that was passed
// in.
TEST_F(WordToPdfTest, TheSamplesWordTemplateBecomesAPdf) {
    std::string error;
    const auto pdf =
        TWordToPdf::Convert(SharedSamples() / "award3" / "project" / "3" / "项目简介.doc", FOut.Path(), error);
    ASSERT_TRUE(pdf) << Utf8(error);
    EXPECT_TRUE(IsPdfFile(*pdf));
    EXPECT_EQ(pdf->parent_path(), FOut.Path());
}

// A zero-byte .doc cannot be read, so Convert fails and its reason quotes the file name in corner
// quotes.
TEST_F(WordToPdfTest, AFileLibreOfficeCannotReadIsNamedInTheReason) {
    const fs::path bad = WriteFile(FOut.Path(), "empty.doc", "");
    std::string error;
    EXPECT_FALSE(TWordToPdf::Convert(bad, FOut.Path() / "out", error));
    EXPECT_THAT(Utf8(error), ::testing::HasSubstr("“empty.doc”"));
}

} // namespace
} // namespace vorax::test
