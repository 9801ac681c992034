/*
 * Opens a PATH for the commands that read one project. A folder is copied, and a package is
 * unpacked, into a scratch work folder. The project is then loaded from that copy while TQuietUi
 * keeps dialogs away. TScratchFolder owns the scratch path: it deletes the folder in its
 * destructor and rewrites scratch paths in messages back to what the user typed. TOpenedProject
 * holds the scratch folder together with the loaded awards, so the files stay on disk as long as
 * the project is in use.
 */
#include "cli/project_folder.h"

#include "base/files.h"
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/build_data_file.h"
#include "model/build_main.h"

namespace vorax::cli {

namespace {

// A copy that the loader may change and the scratch folder may delete, even when the original is
// read-only.
void CopyWritable(const fs::path& from, const fs::path& to) {
    // The recursive iterator yields each folder before its contents, so target folders exist
    // before files are copied into them. Symlinks are copied as links and are not followed, and
    // other file types are skipped. Errors throw, because no error_code overloads are used.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_symlink()) {
            fs::copy_symlink(entry.path(), target);
        } else if (entry.is_directory()) {
            fs::create_directories(target);
            fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
        } else if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), target);
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        }
    }
}

} // namespace

TScratchFolder::~TScratchFolder() {
    if (!Path.empty())
        TBuildDataFile::DeleteFolder(Path);
}

std::string TScratchFolder::Readable(std::string message) const {
    // Appending an empty element gives a trailing separator, so that /tmp/w1 does not match inside
    // /tmp/w10.
    const std::string scratch = (Path / "").string();
    const std::string shown = (Shown / "").string();
    // With scratch "/tmp/w1/" and shown "/home/u/p/", the message "bad /tmp/w1/a.xml" becomes "bad
    // /home/u/p/a.xml". The search resumes after the inserted text, and an empty Path skips the
    // loop.
    for (std::size_t at = Path.empty() ? std::string::npos : message.find(scratch); at != std::string::npos;
         at = message.find(scratch, at + shown.size()))
        message.replace(at, scratch.size(), shown);
    return message;
}

std::optional<fs::path> OpenWorkFolder(const std::string& command, const fs::path& path, TScratchFolder& scratch,
                                       int& exitCode) {
    if (fs::is_directory(path)) {
        // Loading tidies what it opens (a file gets the case its listing gives it): the commands
        // read a copy, so the user's folder stays as it is.
        scratch.Path = TBuildDataFile::CreateWorkFolder();
        scratch.Shown = path;
        CopyWritable(path, scratch.Path);
        return scratch.Path;
    }
    if (!fs::is_regular_file(path)) {
        exitCode = Fail(command + ": nothing at " + path.string(), 66);
        return std::nullopt;
    }
    // Path is set before extraction, so the destructor also deletes the folder when extraction
    // fails.
    scratch.Path = TBuildDataFile::CreateWorkFolder();
    scratch.Shown = path;
    // Any result other than exactly 1 is reported as not being a package.
    if (TBuildDataFile().ExtractPackage(path, scratch.Path) != 1) {
        exitCode = Fail(command + ": " + path.string() + " is not a package (damaged, or another password)", 65);
        return std::nullopt;
    }
    return scratch.Path;
}

TPathArgs ParsePathArgs(const std::vector<std::string>& args) {
    const TCliArgs parsed(args, {}, {"--json"});
    if (parsed.Positional.size() != 1)
        throw TUsageError("expected one PATH");
    return {parsed.Positional[0], parsed.Has("--json")};
}

std::unique_ptr<TOpenedProject> OpenProject(const std::string& command, const fs::path& path, int& exitCode) {
    auto project = std::make_unique<TOpenedProject>();
    std::optional<fs::path> work = OpenWorkFolder(command, path, project->Scratch, exitCode);
    if (!work)
        return nullptr;
    std::string error;
    TQuietUi quiet;
    // The loader's messages go nowhere while `quiet` lives; its error text is shown through
    // Readable, so it names the user's path.
    project->Awards = TBuildMain().LoadProject(*work, "", &error);
    if (!project->Awards || project->Awards->Empty()) {
        exitCode = Fail(command + ": cannot load the project in " + path.string() + ": " +
                            (error.empty() ? "it names no template" : project->Scratch.Readable(error)),
                        65);
        return nullptr;
    }
    return project;
}

void ReadIndexes(TTemplateData& data, nlohmann::ordered_json& warnings) {
    // The indexes sit in the award's folder under the project folder. Each is read in its own try,
    // so one failure still lets the other load. A file that is absent is skipped without a
    // warning.
    fs::path folder = GbkPath(data.ProjectFolder) / GbkPath(data.Info.AwardName);
    try {
        if (auto file = FindIgnoringCase(folder, "AttachmentData.xml")) {
            TAttachFiles scratch;
            TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(*file), data.AttachInfos, scratch);
            TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, data.AttachFileLists, data.AttachInfos);
        }
    } catch (const std::exception& e) {
        warnings.push_back(std::string("AttachmentData.xml: ") + e.what());
    }
    try {
        if (auto file = FindIgnoringCase(folder, "BigTextData.xml"))
            TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(*file), data.BigTexts);
    } catch (const std::exception& e) {
        warnings.push_back(std::string("BigTextData.xml: ") + e.what());
    }
}

} // namespace vorax::cli
