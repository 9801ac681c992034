#include "model/save_template_data.h"

#include "model/xml_io.h"

namespace vorax {

std::filesystem::path ProjectFilePath(const std::filesystem::path& folder) {
    return folder / std::filesystem::path(u8"工程文件.xml");
}

void TSaveTemplateData::WriteProjectFile(const std::filesystem::path& folder, const TTemplateAWards& awards) {
    if (awards.Empty())
        return;
    pugi::xml_document document;
    pugi::xml_node root = NewXmlDocument(document, "templates");
    pugi::xml_node templates = root.append_child("template");
    for (const auto& data : awards)
        templates.append_child("FilePath").text().set(data->Info.AwardName.c_str());
    pugi::xml_node project = root.append_child("Project");
    auto add = [&project](const char* name, const std::string& value) {
        project.append_child(name).text().set(value.c_str());
    };
    add("ProjectName", awards.ProjectName);
    add("TemplateVersion", awards.TemplateVersion);
    add("TemplateURL", awards.TemplateURL);
    add("XMGUID", awards.XMGUID);
    add("UseAward", awards.UseAward);
    add("UseAwardCaption", awards.UseAwardCaption);
    add("Usexmname", awards.Usexmname);
    add("UseYear", awards.UseYear);
    add("UseTempGuid", awards.UseTempGuid);
    add("UseXmAskno", awards.UseXmAskno);
    add("TemplateUnit", awards.TemplateUnit);
    add("TemplatePassURL", awards.TemplatePassURL);
    SaveXmlDocument(ProjectFilePath(folder), document);
}

} // namespace vorax
