/*
 * Builds the project file. A template element lists each loaded template's AwardName as a
 * FilePath, and a Project element then holds the list's own values as text elements.
 */
#include "model/save_template_data.h"

#include "model/element_fields.h"

namespace vorax {

std::filesystem::path ProjectFilePath(const std::filesystem::path& folder) {
    return folder / std::filesystem::path(u8"工程文件.xml");
}

void TSaveTemplateData::WriteProjectFile(const std::filesystem::path& folder, const TTemplateAWards& awards) {
    if (awards.Empty())
        return;
    TXmlWriter xml("templates");
    xml.Open("template");
    for (const auto& data : awards)
        xml.TextElement("FilePath", data->Info.AwardName);
    xml.Close();
    xml.Open("Project");
    WriteTextElements(xml, awards, ProjectFileFields());
    xml.Close();
    xml.Save(ProjectFilePath(folder));
}

} // namespace vorax
