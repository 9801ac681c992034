/*
 * Implements `vorax upload`. It decodes and unzips the data package into a scratch folder, loads
 * its project to fill the header fields, and writes the upload package with the header. It sends
 * that package through SendInBlocks and deletes it once the resume point returns to 0. When
 * resuming, it skips building and resends the N.DAT kept in ProgramFolder, because a newly built
 * one would differ.
 */
#include "cli/cli_command.h"
#include "cli/upload_common.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "model/project_values.h"
#include "model/template_info.h"

#include <cstdio>
#include <filesystem>

namespace vorax::cli {

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: vorax upload PACKAGE --url URL --xmaskno N --xmpass CODE [--xmversion V]\n"
    "                    [--resume-from OFFSET (--continue | --cancel)]\n\n"
    "Builds the upload package of the data package PACKAGE (.dat) as the editor does, a header naming\n"
    "the project followed by the package, and sends it in resumable blocks of 20480 bytes to URL, the\n"
    "platform's block-upload address (.../xmdatareg/tamor/web/tempupload.php).\n"
    "  --xmaskno     the project number\n"
    "  --xmpass      the project's check code, which the platform gave with the project number\n"
    "  --xmversion   the package version; the project's own XM_VERSION when not given\n"
    "The upload package is kept as N.DAT in VORAX_HOME (or beside the program) until the upload is\n"
    "complete, so that an interrupted upload resumes with --resume-from OFFSET --continue;\n"
    "--cancel forgets the earlier upload instead. Progress and notices go to stderr; stdout gets\n"
    "{\"result\": \"Y\"|\"N\", \"resumeFrom\": OFFSET}. The package password is VORAX_PACKAGE_PASSWORD\n"
    "when set.\n";

// A package is opened in a scratch work folder that goes away with the command.
struct TScratchWork {
    // The folder is created when the struct is built and deleted when it goes, including on every
    // early return.
    fs::path Path = TBuildDataFile::CreateWorkFolder();
    ~TScratchWork() { TBuildDataFile::DeleteFolder(Path); }
};

// Fills the header of the upload package from the project in `work`; an error text, or empty.
std::string ReadHeader(const fs::path& work, TBuildDataFile& builder, TTemplateInfo& info) {
    std::string error;
    const auto awards = TBuildMain().LoadProject(work, "", &error);
    // Only the first award is read; an empty result without an error text is reported as a package
    // holding no project.
    if (!awards || awards->begin() == awards->end())
        return error.empty() ? "the package holds no project" : error;
    const TTemplateData& data = **awards->begin();
    builder.ProjectName = FirstValueOf(data, "XM_NAME");
    builder.AwardName = data.Info.AwardName;
    builder.TemplateAskNo = data.Info.TemplateAskNo;
    // An explicit --xmversion takes precedence; the project's XM_VERSION is used only when the
    // flag was absent or empty.
    if (builder.XMVersion.empty())
        builder.XMVersion = FirstValueOf(data, "XM_VERSION");
    info.XMVersion = builder.XMVersion;
    return {};
}

} // namespace

int RunUploadCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    const TCliArgs parsed = ParseUploadArgs(args);
    if (parsed.Positional.size() != 1)
        throw TUsageError("expected one PACKAGE");
    const TUploadTarget target = ReadUploadTarget(parsed);
    const fs::path package = parsed.Positional[0];
    if (!fs::is_regular_file(package))
        return Fail("upload: no package at " + package.string(), 66);

    TTemplateInfo info;
    TBuildDataFile builder;
    builder.AskNo = Gbk(target.AskNo);
    builder.XMVersion = Gbk(parsed.Value("--xmversion"));
    // The name comes from the project number, so an interrupted run and its resume use the same
    // file. FindIgnoringCase also finds it when its letter case differs.
    fs::path upload = ProgramFolder() / (target.AskNo + ".DAT");
    if (target.ResumeFrom > 0) {
        // Resuming sends the upload package of the earlier run again: a new one would differ.
        if (auto earlier = FindIgnoringCase(ProgramFolder(), target.AskNo + ".DAT"))
            upload = *earlier;
        else if (target.Choice == TUploadChoice::Resume)
            return Fail("upload: no earlier upload package " + upload.string() +
                            " to resume: start again without --resume-from",
                        66);
        // No project is read on this path, so the version sent is only what --xmversion gave.
        info.XMVersion = builder.XMVersion;
        return SendInBlocks("upload", upload, target, info);
    }
    TScratchWork work;
    // The intermediate archive sits in the scratch folder and is removed right after unzipping,
    // whether or not unzipping succeeded.
    fs::path archive = work.Path / "~E1001.tmp";
    // UnzipAll runs only when DecodePackage returned exactly 1.
    bool opened = builder.DecodePackage(package, archive) == 1 && builder.UnzipAll(archive, work.Path);
    std::error_code ec;
    fs::remove(archive, ec);
    if (!opened || !FindIgnoringCase(work.Path, "工程文件.xml"))
        return Fail("upload: " + package.string() + " is not a data package (damaged, or another password)", 65);
    if (std::string error = ReadHeader(work.Path, builder, info); !error.empty())
        return Fail("upload: cannot read the project in " + package.string() + ": " + error, 65);
    try {
        upload = builder.WriteUploadPackage(work.Path);
    } catch (const TFileError& e) {
        return Fail("upload: cannot build the upload package in " + ProgramFolder().string() + ": " + e.what(), 73);
    }
    const int code = SendInBlocks("upload", upload, target, info);
    // The upload package is deleted only when the upload is complete; an interrupted run keeps
    // N.DAT so that --resume-from can send it again.
    if (info.BreakPointNum == 0)
        fs::remove(upload, ec);
    return code;
}

} // namespace vorax::cli
