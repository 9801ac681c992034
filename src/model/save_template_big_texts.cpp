/*
 * Saves each big text as a BigText element under a Main root, with its attributes taken from
 * BigTextFields, into BigTextData.xml of the given folder.
 */
#include "model/save_template_big_texts.h"

#include "model/element_fields.h"

namespace vorax {

void TSaveTemplateBigTexts::WriteBigTexts(const std::filesystem::path& templateFolder, const TBigTexts& bigTexts) {
    TXmlWriter xml("Main");
    for (const auto& text : bigTexts) {
        xml.Open("BigText");
        WriteAttributes(xml, *text, BigTextFields());
        xml.Close();
    }
    xml.Save(templateFolder / "BigTextData.xml");
}

} // namespace vorax
