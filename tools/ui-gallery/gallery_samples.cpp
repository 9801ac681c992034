/*
 * Checks that a sample folder exists and prints a skip notice when it does not.
 */
#include "gallery_samples.h"

#include <cstdio>

namespace vorax {

bool SampleIsThere(const std::filesystem::path& folder) {
    if (std::filesystem::exists(folder))
        return true;
    std::printf("skipped %s: not beside the tree\n", folder.string().c_str());
    return false;
}

} // namespace vorax
