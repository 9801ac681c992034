/*
 * Holds the vorax-editor usage text and turns the arguments after the program name into a
 * TEditorArgs. The first argument picks the command, and help and version return at once. The rest
 * are parsed by cli::TCliArgs against a fixed list of value options and the --help flag. Each
 * command then checks its own positional count and required options, and a mistake is thrown as
 * cli::TUsageError, which main reports with exit code 64.
 */
#include "control/editor/editor_args.h"

#include <cstdlib>

#include "cli/cli_args.h"

namespace vorax {

const char* const kEditorUsage =
    "usage: vorax-editor open PACKAGE\n"
    "       vorax-editor new --award A --year Y --askno N --checkcode C PACKAGE\n"
    "       vorax-editor server --url URL --xmguid G --rwguid R --askno N --checkcode C [--isedit TEXT]\n"
    "       vorax-editor --help | --version\n\n"
    "Opens one project in the editor control, in a window of its own.\n"
    "  open      a project kept in a data package (.dat); closing the window saves it back into PACKAGE\n"
    "  new       PACKAGE (a copy of an award's template package) as a new project of award A and year Y\n"
    "  server    a project on the platform at URL by its identifiers; closing the window saves it there.\n"
    "            Edits that cannot reach the server at close are kept under\n"
    "            $XDG_DATA_HOME/vorax/recovery/ and offered again the next time the project is opened.\n"
    "  --checkcode  the project's check code; VORAX_CHECKCODE when not given (keeps it out of process lists)\n"
    "  --isedit     the recommending department's view: N (read-only) or EDIT\n"
    "  --upload-url the block-upload address of local-mode uploads (VORAX_UPLOAD_URL)\n"
    "  --walk DIR   without a user: show every form and save it as DIR/NN.png, run the check, save, close\n"
    "Exit codes: 0 done, 64 usage, 65 PACKAGE is not a data package, 66 PACKAGE missing,\n"
    "69 the server project could not be loaded, 75 edits were kept locally because saving failed.\n";

namespace {

using cli::TCliArgs;
using cli::TUsageError;

// An explicit --checkcode wins over VORAX_CHECKCODE. An unset or empty variable counts as missing
// and raises a usage error, so new and server never return without a check code.
std::string CheckCode(const TCliArgs& parsed) {
    if (parsed.Has("--checkcode"))
        return parsed.Value("--checkcode");
    const char* env = std::getenv("VORAX_CHECKCODE");
    if (!env || !*env)
        throw TUsageError("--checkcode is required (or VORAX_CHECKCODE)");
    return env;
}

} // namespace

TEditorArgs ParseEditorArgs(const std::vector<std::string>& args) {
    TEditorArgs result;
    // An empty argument list is a usage error, not a request for help.
    if (args.empty())
        throw TUsageError("expected open, new or server");
    const std::string& command = args.front();
    // The result keeps its default Mode Help, which main answers by printing the usage text.
    if (command == "--help" || command == "-h" || command == "help")
        return result;
    if (command == "--version") {
        result.Mode = TEditorArgs::TMode::Version;
        return result;
    }
    // Options are parsed from the second argument on; the command itself is not passed.
    const TCliArgs parsed({args.begin() + 1, args.end()},
                          {"--award", "--year", "--askno", "--checkcode", "--url", "--xmguid", "--rwguid", "--isedit",
                           "--upload-url", "--walk"},
                          {"--help"});
    // --help after any command also yields Help, before any required option is checked.
    if (parsed.Has("--help"))
        return result;
    // These are read for every command, server included; main acts on them only when they are
    // non-empty.
    result.UploadUrl = parsed.Value("--upload-url");
    result.WalkFolder = parsed.Value("--walk");
    if (command == "open" || command == "new") {
        // open and new take exactly one PACKAGE, so zero or two are usage errors.
        if (parsed.Positional.size() != 1)
            throw TUsageError("expected one PACKAGE");
        result.Package = parsed.Positional[0];
        result.Mode = command == "open" ? TEditorArgs::TMode::Open : TEditorArgs::TMode::New;
        if (command == "new") {
            parsed.Require({"--award", "--year", "--askno"});
            result.Award = parsed.Value("--award");
            result.Year = parsed.Value("--year");
            result.AskNo = parsed.Value("--askno");
            result.CheckCode = CheckCode(parsed);
        }
        return result;
    }
    if (command == "server") {
        // server identifies the project by its options alone, so a PACKAGE here is a mistake.
        if (!parsed.Positional.empty())
            throw TUsageError("server takes no PACKAGE");
        parsed.Require({"--url", "--xmguid", "--rwguid", "--askno"});
        result.Mode = TEditorArgs::TMode::Server;
        result.Url = parsed.Value("--url");
        result.XmGuid = parsed.Value("--xmguid");
        result.RwGuid = parsed.Value("--rwguid");
        result.AskNo = parsed.Value("--askno");
        result.CheckCode = CheckCode(parsed);
        // Optional; main passes it on only when it is non-empty.
        result.IsEdit = parsed.Value("--isedit");
        return result;
    }
    // Reached by any first argument that is not a known command.
    throw TUsageError("unknown command '" + command + "'");
}

} // namespace vorax
