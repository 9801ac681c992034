#include "base/text.h"
#include "cli/cli_command.h"
#include "cli/inspect_json.h"
#include "cli/project_folder.h"
#include "model/build_main.h"

#include <iostream>

namespace vorax::cli {

namespace fs = std::filesystem;

namespace {

int PrintHelp() {
    std::cout << "usage: vorax inspect PATH [--table NAME]\n\n"
                 "Loads the project in PATH, a data or template package (.dat, .MB) or a work folder, as the\n"
                 "editor does, and prints a JSON summary in UTF-8: the project file, the template options,\n"
                 "forms with their controls, tables with their columns and records, code tables, attachment\n"
                 "files per type and big texts. --table prints the records of that table only.\n"
                 "The package password is VORAX_PACKAGE_PASSWORD when set.\n";
    return 0;
}

} // namespace

int RunInspectCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args))
        return PrintHelp();
    std::vector<std::string> positional;
    std::string table;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--table" && i + 1 < args.size())
            table = Gbk(args[++i]);
        else if (args[i].rfind("--", 0) == 0)
            return Fail("inspect: unknown option '" + args[i] + "' (see 'vorax inspect --help')", 64);
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 1)
        return Fail("inspect: expected one PATH (see 'vorax inspect --help')", 64);
    fs::path path = positional[0];

    TScratchFolder scratch;
    int exitCode = 0;
    std::optional<fs::path> work = OpenWorkFolder("inspect", path, scratch, exitCode);
    if (!work)
        return exitCode;

    std::string error;
    TQuietUi quiet;
    auto awards = TBuildMain().LoadProject(*work, "", &error);
    if (!awards)
        return Fail("inspect: cannot load the project: " + error, 65);
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    bool tableFound = table.empty();
    for (const auto& data : *awards) {
        ReadIndexes(*data, warnings);
        tableFound = tableFound || data->Tables.Find(table) != nullptr;
    }
    if (!tableFound)
        return Fail("inspect: the project has no table named " + Utf8(table), 1);

    nlohmann::ordered_json out = {{"path", fs::absolute(path).string()},
                                  {"kind", scratch.Path.empty() ? "folder" : "package"}};
    out.update(ProjectJson(*awards, table));
    out["warnings"] = std::move(warnings);
    std::cout << out.dump(2) << '\n';
    return 0;
}

} // namespace vorax::cli
