#include "base/text.h"
#include "cli/cli_command.h"
#include "cli/project_folder.h"
#include "forms/project_checker.h"
#include "forms/xm_edit_inputs.h"
#include "model/build_main.h"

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
    for (const std::string& line : SplitLines(gbk))
        if (!Trim(line).empty())
            lines.push_back(Utf8(line));
    return lines;
}

nlohmann::ordered_json ResultJson(const TProjectCheckResult& result) {
    nlohmann::ordered_json forms = nlohmann::ordered_json::array();
    nlohmann::ordered_json other = nlohmann::ordered_json::array();
    for (const TCheckPart& part : result.Parts) {
        if (!part.Item) {
            for (auto& line : Lines(part.Text))
                other.push_back(std::move(line));
            continue;
        }
        forms.push_back({{"form", Utf8(part.Item->FormName)},
                         {"caption", Utf8(part.Item->Caption)},
                         {"findings", Lines(part.Text)}});
    }
    return {{"passed", result.Passed()}, {"forms", std::move(forms)}, {"project", std::move(other)}};
}

} // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args))
        return PrintHelp();
    bool json = false;
    std::vector<std::string> positional;
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg.rfind("--", 0) == 0)
            return Fail("check: unknown option '" + arg + "' (see 'vorax check --help')", 64);
        else
            positional.push_back(arg);
    }
    if (positional.size() != 1)
        return Fail("check: expected one PATH (see 'vorax check --help')", 64);

    TScratchFolder scratch;
    int exitCode = 0;
    std::optional<fs::path> work = OpenWorkFolder("check", positional[0], scratch, exitCode);
    if (!work)
        return exitCode;
    std::string error;
    TQuietUi quiet;
    auto awards = TBuildMain().LoadProject(*work, "", &error);
    if (!awards || awards->Empty())
        return Fail("check: cannot load the project: " + (error.empty() ? "it names no template" : scratch.Readable(error)), 65);
    TTemplateData& data = awards->Items(0);
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    ReadIndexes(data, warnings);

    TScriptNames names;
    names.AskNo = awards->UseXmAskno;
    names.Year = awards->UseYear;
    names.UnitCode = UnitCodeOf(names.AskNo);
    TProjectChecker checker(data, names);
    const TProjectCheckResult result = checker.Check();
    if (json) {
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
    return result.Passed() ? 0 : 1;
}

} // namespace vorax::cli
