#include "model/save_template_data.h"

#include "model/xml_writer.h"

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
    xml.TextElement("ProjectName", awards.ProjectName);
    xml.TextElement("TemplateVersion", awards.TemplateVersion);
    xml.TextElement("TemplateURL", awards.TemplateURL);
    xml.TextElement("XMGUID", awards.XMGUID);
    xml.TextElement("UseAward", awards.UseAward);
    xml.TextElement("UseAwardCaption", awards.UseAwardCaption);
    xml.TextElement("Usexmname", awards.Usexmname);
    xml.TextElement("UseYear", awards.UseYear);
    xml.TextElement("UseTempGuid", awards.UseTempGuid);
    xml.TextElement("UseXmAskno", awards.UseXmAskno);
    xml.TextElement("TemplateUnit", awards.TemplateUnit);
    xml.TextElement("TemplatePassURL", awards.TemplatePassURL);
    xml.Close();
    xml.Save(ProjectFilePath(folder));
}

} // namespace vorax
