/*
 * Implements the "inspect" subcommand. It resolves PATH to a work folder through OpenWorkFolder
 * and loads the project with TBuildMain. It reads every template's indexes, gathering their
 * warnings. It then streams either the whole project or one named table as a single JSON object on
 * stdout. Load failures exit 65, an unknown table name exits 1, and success exits 0.
 */
#include "base/text.h"
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/inspect_json.h"
#include "cli/project_folder.h"
#include "model/build_main.h"

#include <cstdio>
#include <iostream>

namespace vorax::cli {

namespace fs = std::filesystem;

namespace {

int PrintHelp() {
    std::cout << "usage: vorax inspect PATH [--table NAME]\n\n"
                 "Loads the project in PATH, a data or template package (.dat, .MB) or a work folder, as the\n"
                 "editor does, and prints a JSON summary in UTF-8: the project file, the template options,\n"
                 "forms with their controls, tables with their columns and records, code tables, attachment\n"
                 "files per type and big texts. --table NAME prints that table alone (letter case\n"
                 "ignored): its columns and records.\n"
                 "The package password is VORAX_PACKAGE_PASSWORD when set.\n";
    return 0;
}

} // namespace

int RunInspectCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args))
        return PrintHelp();
    // Only "--table" is accepted and no switches, so "--json" or any other option is a usage
    // error.
    const TCliArgs parsed(args, {"--table"});
    if (parsed.Positional.size() != 1)
        throw TUsageError("expected one PATH");
    // The name is converted to GBK so it can be compared with the table names as loaded; without
    // "--table" it stays empty and the whole project is printed.
    const std::string table = Gbk(parsed.Value("--table"));
    fs::path path = parsed.Positional[0];

    // The scratch folder is handed to OpenWorkFolder and later used to turn a load error into
    // readable text; it lives until the command returns.
    TScratchFolder scratch;
    int exitCode = 0;
    std::optional<fs::path> work = OpenWorkFolder("inspect", path, scratch, exitCode);
    if (!work)
        return exitCode;

    std::string error;
    TQuietUi quiet;
    // LoadProject returns null on failure and fills `error`.
    auto awards = TBuildMain().LoadProject(*work, "", &error);
    if (!awards)
        return Fail("inspect: cannot load the project in " + path.string() + ": " + scratch.Readable(error), 65);
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    TTemplateTable* only = nullptr;
    // Indexes are read for every template even when one table is asked for; the first template
    // holding a matching table supplies it.
    for (const auto& data : *awards) {
        ReadIndexes(*data, warnings);
        if (!only && !table.empty())
            only = data->Tables.Find(table);
    }
    // A missing table exits 1, not 65, since the project itself loaded.
    if (!table.empty() && !only)
        return Fail("inspect: the project has no table named " + Utf8(table), 1);

    // The writer flushes when it is destroyed at return, so the JSON is completed after every key
    // below is written.
    TJsonWriter out(stdout);
    out.BeginObject();
    out.Key("path");
    out.String(fs::absolute(path).string());
    out.Key("kind");
    // "kind" depends only on whether PATH is a directory.
    out.String(fs::is_directory(path) ? "folder" : "package");
    if (only) {
        out.Key("table");
        WriteTableJson(out, *only, true);
    } else {
        WriteProjectJson(out, *awards);
    }
    out.Key("warnings");
    out.Value(warnings);
    out.EndObject();
    return 0;
}

} // namespace vorax::cli
