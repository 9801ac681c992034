/*
 * Holds the flag handling shared by the upload commands and the upload-blocks command, which sends
 * a file exactly as it is. ParseUploadArgs accepts the flags, ReadUploadTarget validates them into
 * a TUploadTarget, and SendInBlocks installs a TTerminalUi for the transfer. SendInBlocks then
 * runs the block upload and prints the outcome as JSON on stdout.
 */
#include "cli/cli_command.h"
#include "cli/terminal_ui.h"
#include "cli/upload_common.h"

#include "base/text.h"
#include "model/template_info.h"
#include "server/up_and_load.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>

namespace vorax::cli {

namespace {

const char* const kUsage =
    "usage: vorax upload-blocks FILE --url URL --xmaskno N --xmpass CODE --xmversion V\n"
    "                           [--resume-from OFFSET (--continue | --cancel)]\n\n"
    "Sends FILE as it is in resumable blocks of 20480 bytes. The server takes an upload package\n"
    "(a data package behind its header): 'vorax upload' builds one from a data package and sends it.\n"
    "--xmaskno is the project number, --xmpass the project's check code, --xmversion the package\n"
    "version. Progress and notices go to stderr; stdout gets {\"result\": \"Y\"|\"N\", \"resumeFrom\": OFFSET},\n"
    "the point a later run resumes from. A resume point above 0 asks whether to continue or cancel the\n"
    "earlier upload: answer with --continue or --cancel (cancelling only forgets the resume point).\n";

} // namespace

TCliArgs ParseUploadArgs(const std::vector<std::string>& args) {
    return TCliArgs(args, {"--url", "--xmaskno", "--xmpass", "--xmversion", "--resume-from"},
                    {"--continue", "--cancel"});
}

TUploadTarget ReadUploadTarget(const TCliArgs& parsed) {
    TUploadTarget target;
    // Require reports any missing flag as a usage error before its value is read.
    parsed.Require({"--url", "--xmaskno", "--xmpass"});
    target.Url = parsed.Value("--url");
    if (!target.Url.starts_with("http://") && !target.Url.starts_with("https://"))
        throw TUsageError("--url takes an http:// or https:// address, not '" + target.Url + "'");
    target.AskNo = parsed.Value("--xmaskno");
    target.CheckCode = parsed.Value("--xmpass");
    if (parsed.Has("--resume-from"))
        target.ResumeFrom = static_cast<int>(parsed.Number("--resume-from", std::numeric_limits<int>::max()));
    if (parsed.Has("--continue") && parsed.Has("--cancel"))
        throw TUsageError("give only one of --continue and --cancel");
    if (parsed.Has("--continue") || parsed.Has("--cancel"))
        target.Choice = parsed.Has("--continue") ? TUploadChoice::Resume : TUploadChoice::Cancel;
    // A resume point above 0 needs an answer to the continue-or-cancel question, so a missing one
    // is caught here, before anything is sent.
    if (target.ResumeFrom > 0 && !target.Choice)
        throw TUsageError("--resume-from above 0 needs --continue or --cancel");
    return target;
}

int SendInBlocks(const std::string& command, const std::filesystem::path& file, const TUploadTarget& target,
                 TTemplateInfo& info) {
    TTerminalUi ui(command, target.Choice);
    TScopedUi installed(ui);
    // BreakPointNum goes in as the resume offset and comes back as the point a later run resumes
    // from.
    info.BreakPointNum = target.ResumeFrom;
    const std::string result =
        TUpAndLoad().StartBlockUpload(target.Url, file, Gbk(target.CheckCode), Gbk(target.AskNo), info);
    std::cout << nlohmann::json{{"result", result}, {"resumeFrom", info.BreakPointNum}}.dump() << std::endl;
    // Cancelling an earlier upload is done once its resume point is forgotten.
    const bool cancelled = target.ResumeFrom > 0 && target.Choice == TUploadChoice::Cancel;
    // A cancelled earlier upload always exits 0. Otherwise success needs "Y" and a resume point
    // back at 0. For example, "Y" with resumeFrom 40960 still exits 1.
    return cancelled || (result == "Y" && info.BreakPointNum == 0) ? 0 : 1;
}

int RunUploadBlocksCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    const TCliArgs parsed = ParseUploadArgs(args);
    if (parsed.Positional.size() != 1)
        throw TUsageError("expected one FILE");
    // Unlike upload, upload-blocks has no project to read a version from, so --xmversion is
    // required here.
    parsed.Require({"--xmversion"});
    const TUploadTarget target = ReadUploadTarget(parsed);
    const std::string& file = parsed.Positional[0];
    if (!std::filesystem::is_regular_file(file))
        return Fail("upload-blocks: no file at " + file, 66);
    TTemplateInfo info;
    info.XMVersion = Gbk(parsed.Value("--xmversion"));
    return SendInBlocks("upload-blocks", file, target, info);
}

} // namespace vorax::cli
