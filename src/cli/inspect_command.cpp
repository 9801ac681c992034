#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "cli/cli_command.h"
#include "cli/inspect_json.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/build_data_file.h"
#include "model/build_main.h"

#include <iostream>

namespace vorax::cli {

namespace fs = std::filesystem;

namespace {

// A package is opened in a scratch work folder that goes away with the command.
struct TScratchFolder {
    fs::path Path;
    ~TScratchFolder() {
        if (!Path.empty())
            TBuildDataFile::DeleteFolder(Path);
    }
};

// The attachment and big-text indexes the editor reads beside the template.
void ReadIndexes(TTemplateData& data, nlohmann::ordered_json& warnings) {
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

// Keeps the loader's message boxes off the terminal: the command reports failures in one line.
class TQuietUi : public TUserInterface {
public:
    TQuietUi() : FInner(Ui()) { SetUi(this); }
    ~TQuietUi() override { SetUi(nullptr); }
    TMsgResult MessageBox(const TMessage&) override { return TMsgResult::Ok; }
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& t, TOwner o) override { return FInner.ShowWait(t, o); }
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override { return FInner.ShowUploadProgress(); }
    TUploadChoice AskUploadChoice() override { return FInner.AskUploadChoice(); }
    bool AskProxy(TProxyFields& fields) override { return FInner.AskProxy(fields); }
    bool EditProjectInfo(TProjectInfoFields& fields) override { return FInner.EditProjectInfo(fields); }
    void ShowTip(const std::string&) override {}
    std::optional<fs::path> ChooseOpenFile(const TFileChoice& c) override { return FInner.ChooseOpenFile(c); }
    std::optional<fs::path> ChooseSaveFile(const TFileChoice& c) override { return FInner.ChooseSaveFile(c); }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override {}

private:
    TUserInterface& FInner;
};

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
    fs::path work;
    if (fs::is_directory(path)) {
        work = fs::absolute(path) / "";
    } else if (fs::is_regular_file(path)) {
        scratch.Path = TBuildDataFile::CreateWorkFolder();
        work = scratch.Path;
        TBuildDataFile builder;
        fs::path archive = work / "~E1001.tmp";
        bool ok = builder.DecodePackage(path, archive) == 1 && builder.UnzipAll(archive, work);
        std::error_code ec;
        fs::remove(archive, ec);
        if (!ok)
            return Fail("inspect: " + path.string() + " is not a package (damaged, or another password)", 65);
    } else {
        return Fail("inspect: nothing at " + path.string(), 66);
    }

    std::string error;
    TQuietUi quiet;
    auto awards = TBuildMain().LoadProject(work, "", &error);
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
