#pragma once

#include <filesystem>

namespace vorax {

class TTemplateReports;

// Lists the template packages ("*.MB") of `directory` into `outputFolder`: "~Eawards1001.tmp" (each
// project name, its awards, "-End" + name) and "~E300001.tmp" (name, version and path per package).
// Of two packages with one name the higher version stays; versions compare with their dots removed.
// `reports` is refilled with the packages that stay. A folder without packages writes nothing.
void ScanTemplatePackages(const std::filesystem::path& directory, const std::filesystem::path& outputFolder,
                          TTemplateReports& reports);

} // namespace vorax
