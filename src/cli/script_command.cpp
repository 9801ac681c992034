/*
 * Implements `vorax script run` and `vorax script check`. The source is read, checked as UTF-8 and
 * converted to GBK, unless --gbk says it already is GBK. WriteLn and each --define global are
 * registered before compiling, so check and run accept the same scripts. Run executes the program
 * with TConsoleUi installed, so its dialogs become lines on stdout. Exit codes are 0 for success,
 * 66 for an unreadable file, 65 for invalid UTF-8 or a compile error, and 70 for a run-time error.
 */
#include "cli/cli_args.h"
#include "cli/cli_command.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "script/number_text.h"
#include "script/script_program.h"
#include "script/standard_library.h"

#include <cstdio>

namespace vorax::cli {

namespace {

constexpr int kCompileError = 65;
constexpr int kRunError = 70;

// Converts to UTF-8 and writes the exact bytes. The flush keeps script output in step with later
// messages on stderr.
void PrintLine(const std::string& gbk) {
    std::string line = Utf8(gbk) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// Dialogs of a script print their text on stdout; questions take their first answer.
class TConsoleUi : public TUserInterface {
public:
    // Yes/No and Yes/No/Cancel questions get Yes, as the first answer; every other box gets Ok.
    TMsgResult MessageBox(const TMessage& m) override {
        PrintLine(m.Text);
        return m.Buttons == TMsgButtons::YesNo || m.Buttons == TMsgButtons::YesNoCancel ? TMsgResult::Yes
                                                                                        : TMsgResult::Ok;
    }
    // No dialog is shown, no choice is made and no file is picked, so a script gets the "nothing
    // chosen" answer from each of these.
    std::unique_ptr<TWaitDialog> ShowWait(const std::string&, TOwner) override { return nullptr; }
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override { return nullptr; }
    TUploadChoice AskUploadChoice() override { return TUploadChoice::Exit; }
    bool AskProxy(TProxyFields&) override { return false; }
    bool EditProjectInfo(TProjectInfoFields&) override { return false; }
    void ShowTip(const std::string& text) override { PrintLine(text); }
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice&) override { return std::nullopt; }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override {}
};

void Usage() {
    std::printf("usage: vorax script run FILE [--define NAME=VALUE ...] [--gbk]\n"
                "       vorax script check FILE [--define NAME=VALUE ...] [--gbk]\n\n"
                "Runs or compiles a template script. FILE is UTF-8 (GBK with --gbk); string routines count\n"
                "GBK bytes as in templates. WriteLn and ShowMessage print one line each on stdout.\n"
                "--define makes a global variable (a number when it reads as one, else a string); check takes\n"
                "the same definitions, so that a script using them compiles.\n"
                "Exit codes: 0 success, 65 compile error, 70 run-time error.\n");
}

// "42" becomes an integer. Text holding a space, "$", "x" or "X" cannot become one, so "$FF" and
// "0x10" go on to the float test. Text with a space, or that parses as neither, stays a GBK
// string.
TValue DefineValue(const std::string& text) {
    if (auto i = ParseInteger(text); i && text.find_first_of(" $xX") == std::string::npos)
        return TValue(*i);
    if (auto f = ParseFloat(text); f && text.find(' ') == std::string::npos)
        return TValue(*f);
    return TValue(Gbk(text));
}

} // namespace

int RunScriptCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        Usage();
        return 0;
    }
    const TCliArgs parsed(args, {"--define"}, {"--gbk"});
    if (parsed.Positional.empty())
        throw TUsageError("expected run or check and a FILE");
    const std::string& mode = parsed.Positional[0];
    if (mode != "run" && mode != "check")
        throw TUsageError("unknown mode '" + mode + "' (run or check)");
    if (parsed.Positional.size() != 2)
        throw TUsageError("expected one FILE after " + mode);
    const std::string& file = parsed.Positional[1];
    const bool gbk = parsed.Has("--gbk");
    std::vector<std::pair<std::string, std::string>> defines;
    for (const std::string& d : parsed.Values("--define")) {
        auto eq = d.find('=');
        // Rejects a missing "=" and an empty name; "N=" is accepted with an empty value.
        if (eq == std::string::npos || eq == 0)
            throw TUsageError("--define needs NAME=VALUE, not '" + d + "'");
        defines.emplace_back(d.substr(0, eq), d.substr(eq + 1));
    }
    std::string source;
    try {
        source = ReadFileBytes(file);
    } catch (const std::exception& e) {
        return Fail("script: " + std::string(e.what()), 66);
    }
    // The UTF-8 check and BOM stripping apply only without --gbk; a GBK file is passed on byte for
    // byte.
    if (!gbk) {
        if (!IsValidUtf8(source))
            return Fail("script: " + file + " is not UTF-8 (use --gbk for a GBK file)", 65);
        // Editors on Windows start UTF-8 files with a byte-order mark.
        if (StartsWith(source, "\xEF\xBB\xBF"))
            source.erase(0, 3);
        source = Gbk(source);
    }

    TScriptEngine engine;
    TScriptProgram program(engine);
    RegisterWriteLn(program, PrintLine);
    // Globals are added before SetSource and Compile, so a script that uses a --define name
    // compiles in check mode too.
    for (const auto& [name, value] : defines)
        program.AddVariable(name, "Variant", DefineValue(value));
    program.SetSource(source);
    if (!program.Compile()) {
        std::fprintf(stderr, "%s:%s: error: %s\n", file.c_str(), program.Error().Position().c_str(),
                     Utf8(program.Error().Message).c_str());
        return kCompileError;
    }
    if (mode == "check") {
        std::printf("%s: ok\n", file.c_str());
        return 0;
    }
    TConsoleUi console;
    // The lambda confines TConsoleUi to the run itself, so the error report below is printed
    // outside it.
    bool ok = [&] {
        TScopedUi installed(console);
        return program.Run();
    }();
    if (!ok) {
        std::fprintf(stderr, "%s:%s: run-time error: %s\n", file.c_str(), program.Error().Position().c_str(),
                     Utf8(program.Error().Message).c_str());
        return kRunError;
    }
    return 0;
}

} // namespace vorax::cli
