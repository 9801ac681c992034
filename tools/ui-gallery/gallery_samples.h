#pragma once

#include <filesystem>

namespace vorax {

// Whether a sample folder outside the repository (the shared samples) is there; when it is not, says
// that its windows are skipped, so a checkout without it still gets the rest of the gallery.
bool SampleIsThere(const std::filesystem::path& folder);

} // namespace vorax
