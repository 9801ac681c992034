#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/user_interface.h"
#include "model/template_data.h"

namespace vorax::cli {

namespace fs = std::filesystem;

// A package, or a copy of a folder, is opened in a scratch work folder that goes away with the command.
struct TScratchFolder {
    fs::path Path;
    // What the user named: messages about files of the scratch folder name it instead.
    fs::path Shown;
    ~TScratchFolder();
    std::string Readable(std::string message) const;
};

// The work folder of PATH: the folder itself, or a package unpacked into `scratch`. Empty after printing
// why (`exitCode` 65 for a damaged package, 66 for nothing at PATH).
std::optional<fs::path> OpenWorkFolder(const std::string& command, const fs::path& path, TScratchFolder& scratch,
                                       int& exitCode);

// PATH's project, loaded as the editor loads it, for the commands that read one project.
struct TOpenedProject {
    TScratchFolder Scratch;
    std::unique_ptr<TTemplateAWards> Awards;
    TTemplateData& Data() const { return Awards->Items(0); }
};

// The one PATH of a command taking `--json` and nothing else; a usage error otherwise.
struct TPathArgs {
    std::string Path;
    bool Json = false;
};
TPathArgs ParsePathArgs(const std::vector<std::string>& args);

// Opens and loads PATH with the loader's messages kept off the terminal. Empty after printing why: `exitCode`
// as OpenWorkFolder, 65 when the project does not load or names no template.
std::unique_ptr<TOpenedProject> OpenProject(const std::string& command, const fs::path& path, int& exitCode);

// The attachment and big-text indexes the editor reads beside the template; failures become warnings.
void ReadIndexes(TTemplateData& data, nlohmann::ordered_json& warnings);

// Keeps the loader's message boxes off the terminal: the command reports failures in one line.
class TQuietUi : public TUserInterface {
public:
    TQuietUi() : FInner(Ui()), FInstalled(*this) {}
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
    TScopedUi FInstalled;
};

} // namespace vorax::cli
