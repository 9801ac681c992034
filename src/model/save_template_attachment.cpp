#include "model/save_template_attachment.h"

#include "base/files.h"
#include "model/xml_io.h"

namespace vorax {

void TSaveTemplateAttachMent::WriteAttachmentData(const TTemplateData& data) {
    std::filesystem::path folder = GbkPath(data.ProjectFolder) / GbkPath(data.Info.AwardName);
    WriteAttachmentData(folder / "AttachmentData.xml", data.AttachFileLists);
}

void TSaveTemplateAttachMent::WriteAttachmentData(const std::filesystem::path& file, const TAttachFileLists& lists) {
    pugi::xml_document document;
    pugi::xml_node files = NewXmlDocument(document, "Main").append_child("AttachFiles");
    for (const auto& list : lists) {
        for (const auto& entry : *list) {
            pugi::xml_node node = files.append_child("AttachFile");
            node.append_attribute("ID").set_value(entry->ID);
            node.append_attribute("FileName").set_value(entry->FileName.c_str());
            node.append_attribute("FileType").set_value(entry->FileType.c_str());
            node.append_attribute("LastTime").set_value(FormatDateTime(entry->LastTime).c_str());
            node.append_attribute("Memo").set_value(entry->Memo.c_str());
            node.append_attribute("FilePath").set_value(entry->FilePath.c_str());
            node.append_attribute("FileSize").set_value(entry->FileSize);
            node.append_attribute("AttachName").set_value(entry->AttachName.c_str());
            node.append_attribute("AttachID").set_value(entry->AttachID.c_str());
            node.append_attribute("AttachTypeGuid").set_value(entry->AttachTypeGuid.c_str());
            node.append_attribute("FileSaveName").set_value(entry->FileSaveName.c_str());
            node.append_attribute("FileGuid").set_value(entry->FileGuid.c_str());
            node.append_attribute("MD5").set_value(entry->MD5.c_str());
        }
    }
    SaveXmlDocument(file, document);
}

} // namespace vorax
