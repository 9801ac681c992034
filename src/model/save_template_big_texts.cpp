#include "model/save_template_big_texts.h"

#include "model/xml_io.h"

namespace vorax {

void TSaveTemplateBigTexts::WriteBigTexts(const std::filesystem::path& templateFolder, const TBigTexts& bigTexts) {
    pugi::xml_document document;
    pugi::xml_node root = NewXmlDocument(document, "Main");
    for (const auto& text : bigTexts) {
        pugi::xml_node node = root.append_child("BigText");
        node.append_attribute("LocationID").set_value(text->LocationID.c_str());
        node.append_attribute("FileName").set_value(text->FileName.c_str());
        node.append_attribute("FileType").set_value(text->FileType.c_str());
        node.append_attribute("LastTime").set_value(FormatDateTime(text->LastTime).c_str());
        node.append_attribute("Memo").set_value(text->Memo.c_str());
        node.append_attribute("FileSize").set_value(text->FileSize);
        node.append_attribute("FormName").set_value(text->FormName.c_str());
        node.append_attribute("AttachID").set_value(text->AttachID.c_str());
        node.append_attribute("bigTextGuid").set_value(text->bigTextGuid.c_str());
        node.append_attribute("MD5").set_value(text->MD5.c_str());
    }
    SaveXmlDocument(templateFolder / "BigTextData.xml", document);
}

} // namespace vorax
