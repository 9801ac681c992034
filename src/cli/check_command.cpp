/*
 * Implements the "check" subcommand: it opens a project through OpenProject, reads the template's
 * indexes while collecting their warnings, then runs TProjectChecker with the award's ask number,
 * year and the unit code derived from that ask number. The checker's parts become either plain
 * UTF-8 lines or a JSON object. In that object, parts tied to a form go under "forms" and all the
 * others are merged under "project". The exit status follows Passed() alone, whatever the output
 * mode.
 */
#include "base/text.h"
#include "cli/cli_command.h"
#include "cli/project_folder.h"
#include "forms/project_checker.h"
#include "forms/xm_edit_inputs.h"

#include <iostream>

namespace vorax::cli {

namespace {

int PrintHelp() {
    std::cout << "usage: vorax check PATH [--json]\n\n"
                 "Opens the project in PATH, a data package (.dat) or a work folder, as the editor does,\n"
                 "without showing it, and runs the whole-project check of a submission: every form's records\n"
                 "against the column rules, required records and big-text documents, attachment counts and\n"
                 "the template's OnCheckBefore script. Prints the findings in UTF-8 (--json: one entry per\n"
                 "checked form). Exit status 0 when the project passes, 1 when it has findings, 65 when PATH\n"
                 "cannot be read.\n";
    return 0;
}

// The non-empty lines of a finding text in UTF-8.
nlohmann::ordered_json Lines(const std::string& gbk) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // Lines that are empty or hold only whitespace are dropped; each kept line is converted from
    // GBK to UTF-8 without trimming, so its leading spaces stay.
    for (const std::string& line : SplitLines(gbk))
        if (!Trim(line).empty())
            lines.push_back(Utf8(line));
    return lines;
}

nlohmann::ordered_json ResultJson(const TProjectCheckResult& result) {
    nlohmann::ordered_json forms = nlohmann::ordered_json::array();
    nlohmann::ordered_json other = nlohmann::ordered_json::array();
    for (const TCheckPart& part : result.Parts) {
        // A part with no form item is project-wide; its lines are flattened into the single
        // "project" list instead of getting an entry of their own.
        if (!part.Item) {
            for (auto& line : Lines(part.Text))
                other.push_back(std::move(line));
            continue;
        }
        forms.push_back({{"form", Utf8(part.Item->FormName)},
                         {"caption", Utf8(part.Item->Caption)},
                         {"findings", Lines(part.Text)}});
    }
    // ordered_json keeps insertion order, so "passed" is printed first, then "forms" and
    // "project"; "warnings" is appended after these by the caller.
    return {{"passed", result.Passed()}, {"forms", std::move(forms)}, {"project", std::move(other)}};
}

} // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args))
        return PrintHelp();
    const TPathArgs path = ParsePathArgs(args);
    int exitCode = 0;
    // When no project comes back, OpenProject has set exitCode (for example 65 for an unreadable
    // PATH), and that code is returned unchanged.
    const auto project = OpenProject("check", path.Path, exitCode);
    if (!project)
        return exitCode;
    TQuietUi quiet;
    TTemplateData& data = project->Data();
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    // Index problems do not stop the check: they are gathered here, then printed as "warnings" in
    // JSON or as "check:" lines on stderr in text mode.
    ReadIndexes(data, warnings);

    TScriptNames names;
    names.AskNo = project->Awards->UseXmAskno;
    names.Year = project->Awards->UseYear;
    names.UnitCode = UnitCodeOf(names.AskNo);
    TProjectChecker checker(data, names);
    const TProjectCheckResult result = checker.Check();
    if (path.Json) {
        nlohmann::ordered_json out = ResultJson(result);
        out["warnings"] = std::move(warnings);
        std::cout << out.dump(2) << '\n';
    } else {
        for (const auto& warning : warnings)
            std::cerr << "check: " << warning.get<std::string>() << '\n';
        for (const auto& line : Lines(result.Text()))
            std::cout << line.get<std::string>() << '\n';
        if (result.Passed())
            std::cout << "passed: no findings\n";
    }
    // Warnings never affect the status; only the checker's findings turn it to 1.
    return result.Passed() ? 0 : 1;
}

} // namespace vorax::cli
