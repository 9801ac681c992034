#include "model/save_template_big_texts.h"

#include "model/xml_writer.h"

namespace vorax {

void TSaveTemplateBigTexts::WriteBigTexts(const std::filesystem::path& templateFolder, const TBigTexts& bigTexts) {
    TXmlWriter xml("Main");
    for (const auto& text : bigTexts) {
        xml.Open("BigText");
        xml.Attribute("LocationID", text->LocationID);
        xml.Attribute("FileName", text->FileName);
        xml.Attribute("FileType", text->FileType);
        xml.Attribute("LastTime", FormatDateTime(text->LastTime));
        xml.Attribute("Memo", text->Memo);
        xml.Attribute("FileSize", text->FileSize);
        xml.Attribute("FormName", text->FormName);
        xml.Attribute("AttachID", text->AttachID);
        xml.Attribute("bigTextGuid", text->bigTextGuid);
        xml.Attribute("MD5", text->MD5);
        xml.Close();
    }
    xml.Save(templateFolder / "BigTextData.xml");
}

} // namespace vorax
