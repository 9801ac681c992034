#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/template_data.h"

namespace vorax {

// Reads the project file 工程文件.xml and loads the templates it names, file by file.
class TAnalyzeTemplateData {
public:
    // Loads every template entry of the project file equal to `awardCode` (UseAward when empty)
    // from workFolder / entry. Throws TReadError (or TFileError) on any unreadable file.
    static std::unique_ptr<TTemplateAWards>
    LoadProjectFile(const std::filesystem::path& file, const std::filesystem::path& workFolder, std::string awardCode);
    // Reads main.xml of the template folder, then every listed file in list order.
    static std::unique_ptr<TTemplateData> LoadTemplate(const std::filesystem::path& templateFolder,
                                                       const std::filesystem::path& workFolder);
    // Runs the reader chosen by the file name (case matters); other names are not read.
    static void LoadDefinitionFile(std::string_view content, TTemplateData& data, std::string_view fileName);

    static std::string ReadUseAward(const pugi::xml_node& root);
    static std::string ReadProjectTemplateVersion(const std::filesystem::path& file);
    static void WriteProjectTemplateVersion(const std::filesystem::path& file, std::string_view version);
    // ProjectName and TemplateVersion of every Project; appends the AWARDS entries to `awards`.
    static std::vector<std::string> ReadProjectSummary(const std::filesystem::path& file,
                                                       std::vector<std::string>& awards);

private:
    static void ReadProject(const pugi::xml_node& node, TTemplateAWards& awards);
};

} // namespace vorax
