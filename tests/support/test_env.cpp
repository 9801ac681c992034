/*
 * Builds the test folder paths from the compile-time VORAX_SOURCE_DIR and gives each test a work
 * folder that is created on construction and deleted with its contents on destruction.
 */
#include "support/test_env.h"

#include "base/files.h"

#include <cstdlib>

namespace vorax::test {

std::filesystem::path SharedSamples() {
    // A set VORAX_SHARED_SAMPLES overrides the default sibling location beside the repository.
    if (const char* env = std::getenv("VORAX_SHARED_SAMPLES"))
        return env;
    return std::filesystem::path(VORAX_SOURCE_DIR) / ".." / "shared" / "samples";
}

std::filesystem::path TestData() {
    return std::filesystem::path(VORAX_SOURCE_DIR) / "tests" / "data";
}

std::filesystem::path Demo() {
    return std::filesystem::path(VORAX_SOURCE_DIR) / "samples" / "demo";
}

// CreateRandomWorkFolder makes the folder here, so it exists for the object's whole lifetime.
TTempFolder::TTempFolder() : FPath(CreateRandomWorkFolder()) {}

TTempFolder::~TTempFolder() {
    DeleteFolderTree(FPath);
}

} // namespace vorax::test
