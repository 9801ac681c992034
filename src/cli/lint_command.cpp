/*
 * Implements the "lint" subcommand. It opens the project, then starts an offscreen QApplication so
 * that form controls can be built without a display. It collects definition findings, property
 * findings and script findings in that order, the last through a TScriptEngine. The findings are
 * printed one per line or as a JSON list. Exit status is 0 with no findings, 1 with findings, and
 * whatever OpenProject set when the project cannot be opened.
 */
#include "base/text.h"
#include "cli/cli_command.h"
#include "cli/project_folder.h"
#include "forms/template_lint.h"
#include "script/script_engine.h"

#include <QApplication>

#include <iostream>

namespace vorax::cli {

namespace {

int PrintHelp() {
    std::cout << "usage: vorax lint PATH [--json]\n\n"
                 "Checks the template in PATH (a template or work folder, or a package) for the faults that\n"
                 "users would otherwise meet: code programs that do not compile, events that are never hooked,\n"
                 "unknown control classes, properties that do not apply, data fields not in the form's table,\n"
                 "tab positions that skip or repeat, parent forms that do not exist, missing code tables and\n"
                 "forms without table. Prints one finding per line in UTF-8 (--json: a list). Exit status 0\n"
                 "when clean, 1 with findings, 65 when PATH cannot be read.\n";
    return 0;
}

} // namespace

int RunLintCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args))
        return PrintHelp();
    const TPathArgs path = ParsePathArgs(args);
    int exitCode = 0;
    const auto project = OpenProject("lint", path.Path, exitCode);
    if (!project)
        return exitCode;
    TQuietUi quiet;
    const TTemplateData& data = project->Data();

    // Controls are built without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so both live on the stack for the whole
    // command, and argv ends with a null entry.
    int argc = 1;
    char name[] = "vorax";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TScriptEngine engine;
    TLintFindings findings = LintDefinitions(data);
    // Each lint pass returns its own list; they are appended in this fixed order, so definition
    // findings always print before property and script findings.
    for (TLintFindings more : {LintProperties(data), LintScripts(data, engine)})
        findings.insert(findings.end(), more.begin(), more.end());

    if (path.Json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const TLintFinding& f : findings)
            list.push_back({{"form", Utf8(f.Form)}, {"kind", f.Kind}, {"text", Utf8(f.Text)}});
        // Built as one ordered_json so "clean" is printed before "findings".
        std::cout << nlohmann::ordered_json{{"clean", findings.empty()}, {"findings", std::move(list)}}.dump(2) << '\n';
    } else {
        for (const TLintFinding& f : findings)
            std::cout << (f.Form.empty() ? std::string() : Utf8(f.Form) + ": ") << Utf8(f.Text) << '\n';
        if (findings.empty())
            std::cout << "clean: no findings\n";
    }
    return findings.empty() ? 0 : 1;
}

} // namespace vorax::cli
