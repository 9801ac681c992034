/*
 * Drives a project's work folder for the editor. It finds the project file and template files by
 * name with case ignored, and loads the project through TAnalyzeTemplateData under a wait dialog.
 * It also reads and writes template version strings and copies template definition and update
 * files between folders. Package summaries come from extracting only the project file into a
 * scratch folder through TBuildDataFile. Failures mostly become a message box via Tell, an empty
 * or "-1" result, or an error text for the caller; the copy helpers let filesystem exceptions
 * escape.
 */
#include "model/build_main.h"

#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "model/analyze_template_data.h"
#include "model/analyze_template_file.h"
#include "model/build_data_file.h"
#include "model/xml_io.h"

#include <cstring>

namespace vorax {

namespace {

const char* const kProjectFile = "工程文件.xml";
// The definition files CopyTemplateDefinitions copies from a template folder; any that are missing
// in the source are skipped.
const char* const kDefinitionFiles[] = {"main.xml",        "Event.xml",    "DataTable.xml",
                                        "DataControl.xml", "CodeData.xml", "Attachment.xml"};

std::optional<fs::path> ProjectFile(const fs::path& workFolder) {
    return FindIgnoringCase(workFolder, kProjectFile);
}

fs::path TemplateFolder(const fs::path& workFolder, const std::string& awardCode) {
    // The template folder is the work folder joined with the award code converted to UTF-8.
    return SafeJoin(workFolder, Utf8(awardCode));
}

// Copies `name` of one folder over the same name of another when the source exists.
void CopyIfPresent(const fs::path& from, const fs::path& to, const std::string& name) {
    // The source is found with case ignored, and the copy is written under the name as given,
    // through PrepareCaseTwin.
    if (auto source = FindIgnoringCase(from, name); source && fs::is_regular_file(*source)) {
        fs::create_directories(to);
        CopyFileReplacing(*source, PrepareCaseTwin(to, name));
    }
}

} // namespace

void TBuildMain::Tell(const char* utf8Text) const {
    TMessage message;
    message.Text = Gbk(utf8Text);
    message.Caption = Gbk("提示");
    message.Owner = TOwner::Control;
    FContext.Ui().MessageBox(message);
}

void TBuildMain::ListTemplatePackages(const fs::path& folder, std::vector<fs::path>& list) {
    std::error_code ec;
    // With the error_code form, an unreadable folder leaves the list unchanged, and iteration
    // stops at the first error. The extension is compared with case ignored, so ".mb" also
    // matches.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && SameText(it->path().extension().string(), ".MB"))
            list.push_back(it->path());
}

std::optional<TTemplateReport> TBuildMain::ReadPackageSummary(const fs::path& package, const fs::path& scratchFolder,
                                                              std::vector<std::string>* awardValues) {
    // The package is offered to the user, not ours to delete when it will not open.
    TBuildDataFile builder;
    fs::path projectFile = scratchFolder / kProjectFile;
    std::optional<TTemplateReport> report;
    fs::create_directories(scratchFolder);
    // A report is made only when at least one entry with the project file's name was written; a
    // result of 0 or an error leaves it empty.
    if (builder.ExtractPackage(package, scratchFolder, Gbk(kProjectFile)) > 0) {
        try {
            std::vector<std::string> awards;
            auto summary = TAnalyzeTemplateData::ReadProjectSummary(projectFile, awards);
            // The summary must have exactly two values: summary[1] goes first in the report, then
            // the package's folder in GBK, then summary[0].
            if (summary.size() == 2)
                report = TTemplateReport{summary[1], PathToGbk(package.parent_path()), summary[0]};
            if (awardValues)
                *awardValues = std::move(awards);
        } catch (const std::exception&) {
        }
    }
    std::error_code ec;
    // The extracted project file is removed in every case, so the scratch folder can be reused for
    // the next package.
    fs::remove(projectFile, ec);
    return report;
}

std::unique_ptr<TTemplateAWards> TBuildMain::LoadProject(const fs::path& workFolder, const std::string& awardCode,
                                                         std::string* error) {
    auto file = ProjectFile(workFolder);
    if (!file) {
        Tell("加载文件出错！");
        if (error)
            *error = "no project file in " + workFolder.string();
        return nullptr;
    }
    std::unique_ptr<TTemplateAWards> awards;
    std::string code = awardCode;
    {
        // The wait dialog lives only in this block, so it closes before any message box below is
        // shown.
        auto wait = FContext.Ui().ShowWait(Gbk("正在加载模板数据，请等待...."), TOwner::Control);
        try {
            // Without an award code, the code is taken from the project file's root through
            // ReadUseAward.
            if (code.empty()) {
                pugi::xml_document document;
                code = TAnalyzeTemplateData::ReadUseAward(
                    TAnalyzeTemplateFile::StreamToNode(ReadFileBytes(*file), document, Gbk(kProjectFile)));
            }
            if (!code.empty())
                MatchListedNames(TemplateFolder(workFolder, code));
            awards = TAnalyzeTemplateData::LoadProjectFile(*file, workFolder, code);
        } catch (const std::exception& e) {
            if (error)
                *error = e.what();
            return nullptr;
        }
    }
    if (!awards || awards->Empty()) {
        Tell("加载模板出错，请更换模板");
        if (error)
            *error = "the project file names no template " + Utf8(code);
        return nullptr;
    }
    return awards;
}

void TBuildMain::MatchListedNames(const fs::path& templateFolder) {
    // main.xml and Data.xml are always included, along with every FileName listed under main.xml's
    // Files elements.
    std::vector<std::string> names{"main.xml", "Data.xml"};
    if (auto main = FindIgnoringCase(templateFolder, "main.xml")) {
        pugi::xml_document document;
        pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(ReadFileBytes(*main), document, "main.xml");
        for (pugi::xml_node files : root.children("Files"))
            for (pugi::xml_node entry : files.children())
                names.push_back(Trim(entry.attribute("FileName").value()));
    }
    for (const auto& gbkName : names) {
        std::string name = Utf8(gbkName);
        // Names that contain a separator, or that already exist with exactly that case, are
        // skipped; otherwise a file matching with different case is renamed to the listed name.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || fs::exists(templateFolder / name))
            continue;
        if (auto other = FindIgnoringCase(templateFolder, name))
            fs::rename(*other, templateFolder / name);
    }
}

std::string TBuildMain::ReadProjectTemplateVersion(const fs::path& workFolder) {
    auto file = ProjectFile(workFolder);
    if (!file) {
        Tell("找不到指定的工程文件,请关闭应用程序后重新打开");
        // "-1" means the project file is missing or its version could not be read.
        return "-1";
    }
    try {
        return TAnalyzeTemplateData::ReadProjectTemplateVersion(*file);
    } catch (const std::exception&) {
        return "-1";
    }
}

void TBuildMain::WriteProjectTemplateVersion(const fs::path& workFolder, const std::string& version) {
    auto file = ProjectFile(workFolder);
    if (!file) {
        Tell("加载文件出错！");
        return;
    }
    TAnalyzeTemplateData::WriteProjectTemplateVersion(*file, version);
}

std::string TBuildMain::ReadTemplateVersion(const fs::path& workFolder, const std::string& awardCode) {
    try {
        auto main = FindIgnoringCase(TemplateFolder(workFolder, awardCode), "main.xml");
        return main ? TAnalyzeTemplateFile::ReadMainTemplateVersion(ReadFileBytes(*main)) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

int TBuildMain::CopyTemplateDefinitions(const fs::path& sourceFolder, const fs::path& workFolder,
                                        const std::string& awardCode) {
    CopyIfPresent(sourceFolder, workFolder, kProjectFile);
    fs::path from = TemplateFolder(sourceFolder, awardCode);
    fs::path to = TemplateFolder(workFolder, awardCode);
    for (const char* name : kDefinitionFiles)
        CopyIfPresent(from, to, name);
    // The result is always 1; copy failures throw instead.
    return 1;
}

int TBuildMain::CopyUpdateFiles(const fs::path& sourceFolder, const fs::path& workFolder,
                                const std::string& awardCode) {
    fs::path from = TemplateFolder(sourceFolder, awardCode);
    fs::path to = TemplateFolder(workFolder, awardCode);
    auto main = FindIgnoringCase(to, "main.xml");
    if (!main)
        return 0;
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(ReadFileBytes(*main), document, "main.xml");
    for (pugi::xml_node files : root.children("Files"))
        for (pugi::xml_node entry : files.children()) {
            // Only entries whose trimmed IsUpdateCopy is exactly "Y" are copied.
            if (Trim(entry.attribute("IsUpdateCopy").value()) != "Y")
                continue;
            // A name from the template must stay inside the template folder.
            std::string name = Utf8(Trim(entry.attribute("FileName").value()));
            if (!name.empty() && name.find_first_of("/\\") == std::string::npos && name != "..")
                CopyIfPresent(from, to, name);
        }
    // The result is 0 whether or not anything was copied, and also when main.xml is missing.
    return 0;
}

std::string TBuildMain::NewGuidText() {
    return vorax::NewGuidText();
}

fs::path TBuildMain::CreateWorkFolder() {
    // The new folder is kept in WorkFolder as well as returned.
    WorkFolder = TBuildDataFile::CreateWorkFolder();
    return WorkFolder;
}

std::string TBuildMain::UnpackDataPackage(const fs::path& package, const fs::path& folder,
                                          const std::string& entryName) {
    // A builder made with this object's context, so its wait dialog shows on the same interface,
    // and a package that fails to open is deleted.
    return TBuildDataFile(FContext).UnpackDataPackage(package, folder, entryName);
}

} // namespace vorax
