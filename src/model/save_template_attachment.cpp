#include "model/save_template_attachment.h"

#include "base/files.h"
#include "model/xml_writer.h"

namespace vorax {

namespace {
void WriteFile(TXmlWriter& xml, const TAttachFile& file) {
    xml.Open("AttachFile");
    xml.Attribute("ID", file.ID);
    xml.Attribute("FileName", file.FileName);
    xml.Attribute("FileType", file.FileType);
    xml.Attribute("LastTime", FormatDateTime(file.LastTime));
    xml.Attribute("Memo", file.Memo);
    xml.Attribute("FilePath", file.FilePath);
    xml.Attribute("FileSize", file.FileSize);
    xml.Attribute("AttachName", file.AttachName);
    xml.Attribute("AttachID", file.AttachID);
    xml.Attribute("AttachTypeGuid", file.AttachTypeGuid);
    xml.Attribute("FileSaveName", file.FileSaveName);
    xml.Attribute("FileGuid", file.FileGuid);
    xml.Attribute("MD5", file.MD5);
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
