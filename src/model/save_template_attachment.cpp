/*
 * Writes a template's attachment index. The one-argument WriteAttachmentData builds the path
 * inside the template folder from ProjectFolder and AwardName. It then hands every attachment list
 * to the two-argument form, which writes one AttachFile element per entry inside AttachFiles and
 * saves the file.
 */
#include "model/save_template_attachment.h"

#include "base/files.h"
#include "model/element_fields.h"

namespace vorax {

namespace {
void WriteFile(TXmlWriter& xml, const TAttachFile& file) {
    xml.Open("AttachFile");
    WriteAttributes(xml, file, AttachFileFields());
    xml.Close();
}
} // namespace

void TSaveTemplateAttachMent::WriteAttachmentData(const TTemplateData& data) {
    std::filesystem::path folder = GbkPath(data.ProjectFolder) / GbkPath(data.Info.AwardName);
    WriteAttachmentData(folder / "AttachmentData.xml", data.AttachFileLists);
}

void TSaveTemplateAttachMent::WriteAttachmentData(const std::filesystem::path& file, const TAttachFileLists& lists) {
    TXmlWriter xml("Main");
    xml.Open("AttachFiles");
    for (const auto& list : lists)
        for (const auto& entry : *list)
            WriteFile(xml, *entry);
    xml.Close();
    xml.Save(file);
}

} // namespace vorax
