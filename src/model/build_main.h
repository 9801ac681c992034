#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/editor_context.h"
#include "model/template_data.h"
#include "model/template_report.h"

namespace vorax {

namespace fs = std::filesystem;

// The operations the editor control calls on a work folder: load the project, read and write
// template versions, take over a newer template's files, save everything back. Folder arguments
// are paths on disk; award codes and versions are GBK texts.
class TBuildMain {
public:
    // Messages and the wait dialog go to the context's port.
    explicit TBuildMain(TEditorContext context = {}) : FContext(std::move(context)) {}

    // The last work folder made by CreateWorkFolder.
    fs::path WorkFolder;

    // Appends every "*.MB" package of `folder` (letter case ignored), in directory order.
    static void ListTemplatePackages(const fs::path& folder, std::vector<fs::path>& list);
    // The project name and version of a template package, read from its project file unpacked
    // into `scratchFolder` and deleted again; nothing when the package holds no usable summary.
    // `awards`, when given, receives the values listed under the file's AWARDS element.
    static std::optional<TTemplateReport> ReadPackageSummary(const fs::path& package, const fs::path& scratchFolder,
                                                             std::vector<std::string>* awards = nullptr);

    // The project in `workFolder` with the template `awardCode` (UseAward when empty), or nothing
    // after the failure was shown. When `error` is given it receives the reason of a failed read.
    std::unique_ptr<TTemplateAWards> LoadProject(const fs::path& workFolder, const std::string& awardCode,
                                                 std::string* error = nullptr);
    std::string ReadProjectTemplateVersion(const fs::path& workFolder);
    void WriteProjectTemplateVersion(const fs::path& workFolder, const std::string& version);
    std::string ReadTemplateVersion(const fs::path& workFolder, const std::string& awardCode);
    int CopyTemplateDefinitions(const fs::path& sourceFolder, const fs::path& workFolder, const std::string& awardCode);
    int CopyUpdateFiles(const fs::path& sourceFolder, const fs::path& workFolder, const std::string& awardCode);
    static std::string NewGuidText();
    fs::path CreateWorkFolder();
    std::string UnpackDataPackage(const fs::path& package, const fs::path& folder, const std::string& entryName = {});

    // Writes Data.xml, main.xml, AttachmentData.xml, the project file and BigTextData.xml, then
    // runs the form visibility filter; false when a file could not be written.
    bool SaveProject(TTemplateData& data, const TTemplateAWards& awards);
    // Shows and hides forms by the project's driving value; true when it ran.
    static bool ApplyFormVisibility(TTemplateData& data);

    // Renames the listed files of a template folder whose names differ from the list only in
    // letter case to the listed form, so that the readers find them.
    static void MatchListedNames(const fs::path& templateFolder);

private:
    void Tell(const char* utf8Text) const;

    TEditorContext FContext;
};

} // namespace vorax
