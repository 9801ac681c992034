// Truncated and mutated template files must never crash a reader: each either reads or throws.
#include "base/files.h"
#include "base/text.h"
#include "model/analyze_template_data.h"
#include "model/analyze_template_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <random>

namespace vorax::test {
namespace {

namespace fs = std::filesystem;

// One template file, held as its GBK file name and its raw bytes.
struct TSample {
    std::string Name;
    std::string Bytes;
};

std::vector<TSample> TemplateFiles() {
    std::vector<TSample> files;
    // The error_code form makes a missing folder yield no files instead of throwing. The size
    // check in the test then reports the shortfall.
    for (const fs::path& folder : {fs::path(VORAX_DEMO_TEMPLATE_DIR), SharedSamples() / "award3" / "template" / "3"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".xml")
                files.push_back({PathToGbk(entry.path().filename()), ReadFileBytes(entry.path())});
    }
    return files;
}

// main.xml goes to the main-file reader, and every other file to the definition reader under its
// own name. A thrown std::exception counts as success as long as it carries a message; anything
// else escapes and fails the test.
void Read(const TSample& sample, const std::string& bytes) {
    try {
        TTemplateData data;
        if (sample.Name == "main.xml")
            TAnalyzeTemplateFile::ReadMain(bytes, data);
        else
            TAnalyzeTemplateData::LoadDefinitionFile(bytes, data, sample.Name);
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()), "") << sample.Name;
    }
}

TEST(ReaderFuzzTest, TruncatedAndMutatedTemplateFiles) {
    // A fixed seed makes every run produce the same mutations, so a failure can be reproduced.
    std::mt19937 random{20240601};
    std::vector<TSample> samples = TemplateFiles();
    ASSERT_GE(samples.size(), 10u);
    for (const TSample& sample : samples) {
        // Steps by 1 + size/60, giving about 60 prefixes per file. A 3000-byte file is cut at 0,
        // 51, 102 and so on, so the empty input is tried and the whole file is not.
        for (std::size_t cut = 0; cut < sample.Bytes.size(); cut += 1 + sample.Bytes.size() / 60)
            Read(sample, sample.Bytes.substr(0, cut));
        for (int i = 0; i < 200; ++i) {
            std::string mutated = sample.Bytes;
            // Each mutant gets 1 to 4 edits. The loop stops early if erasures have emptied the
            // text, which also keeps the modulo below from dividing by zero.
            for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !mutated.empty(); --edits) {
                std::size_t at = random() % mutated.size();
                switch (random() % 4) {
                case 0:
                    mutated[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    // Erases 0 to 15 bytes from the chosen position.
                    mutated.erase(at, random() % 16);
                    break;
                case 2:
                    // Inserts a copy of up to 63 bytes taken from elsewhere in the same text.
                    mutated.insert(at, mutated.substr(random() % mutated.size(), random() % 64));
                    break;
                default:
                    // Inserts one character that carries meaning in XML syntax.
                    mutated.insert(at, std::string(1, "<>&\"'=/"[random() % 7]));
                    break;
                }
            }
            Read(sample, mutated);
        }
    }
}

} // namespace
} // namespace vorax::test
