/*
 * Scans a folder's template packages, refills the report list and writes two list files. For each
 * project name only one package is kept: a later package replaces an earlier one only when its
 * version number is strictly greater. Each kept package adds a versions line and a report at
 * matching positions. A project's award names are written once, taken from the first package seen
 * with that name, even if a later package replaces it.
 */
#include "control/template_scan.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "model/build_main.h"
#include "model/template_report.h"

namespace vorax {

namespace {

// The text between `from` and `to` of a versions line, trimmed.
std::string Between(const std::string& line, const char* from, const char* to) {
    const auto start = line.find(from);
    if (start == std::string::npos)
        return {};
    // Reading begins just after the start marker; a missing end marker takes the rest of the line.
    const auto begin = start + std::char_traits<char>::length(from);
    const auto end = line.find(to, begin);
    return Trim(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

long long VersionNumber(std::string version) {
    // Dots are dropped before parsing, so "1.2.10" reads as 1210 and "1.3" as 13; text that does
    // not start with digits reads as 0.
    std::erase(version, '.');
    return std::strtoll(version.c_str(), nullptr, 10);
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, ends in CR LF; versions entries already carry "\n\r", which
    // then comes before it.
    for (const std::string& line : lines)
        text += line + "\r\n";
    WriteFileAtomic(file, text);
}

} // namespace

void ScanTemplatePackages(const std::filesystem::path& directory, const std::filesystem::path& outputFolder,
                          TTemplateReports& reports) {
    std::vector<std::filesystem::path> packages;
    TBuildMain::ListTemplatePackages(directory, packages);
    if (packages.empty())
        return;
    // Reports are cleared only once packages were found, so an empty folder leaves them as they
    // were.
    reports = TTemplateReports();
    // Parallel: reports.Items(i) belongs to versions[i].
    std::vector<std::string> versions;
    std::vector<std::string> awardLines;
    for (const auto& package : packages) {
        std::vector<std::string> awards;
        TTemplateReport report;
        // A package whose summary cannot be read still goes on with a report whose name and
        // version are empty.
        if (auto summary = TBuildMain::ReadPackageSummary(package, outputFolder, &awards)) {
            report.ProjectName = summary->ProjectName;
            report.TemplateVersion = summary->TemplateVersion;
            report.PackageFolder = PathToGbk(directory);
        }
        bool stays = true;
        for (std::size_t i = 0; i < versions.size(); ++i) {
            if (Between(versions[i], "Name=", "Version=") != report.ProjectName)
                continue;
            // Only a strictly higher version replaces the earlier entry: entry "1.2" against
            // package "1.3" compares 12 < 13 and replaces it, while equal versions keep the
            // earlier entry.
            stays = VersionNumber(Between(versions[i], "Version=", "Path=")) < VersionNumber(report.TemplateVersion);
            if (stays) {
                // Deleting index i from both lists keeps reports and versions aligned.
                reports.Delete(static_cast<int>(i));
                versions.erase(versions.begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        }
        if (!stays)
            continue;
        // The markers are joined with no separators, and Between reads the fields back from them.
        versions.push_back("Name=" + report.ProjectName + "Version=" + report.TemplateVersion +
                           "Path=" + PathToGbk(package) + "\n\r");
        if (std::find(awardLines.begin(), awardLines.end(), report.ProjectName) == awardLines.end()) {
            awardLines.push_back(report.ProjectName);
            awardLines.insert(awardLines.end(), awards.begin(), awards.end());
            awardLines.push_back("-End" + report.ProjectName);
        }
        reports.Add(std::make_unique<TTemplateReport>(std::move(report)));
    }
    WriteLines(outputFolder / "~Eawards1001.tmp", awardLines);
    WriteLines(outputFolder / "~E300001.tmp", versions);
}

} // namespace vorax
