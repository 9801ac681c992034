/*
 * Writes main.xml for one template under a Main root. An Options element carries the template
 * info's option fields as text elements. A Files element then carries one File element per
 * template file, with that file's fields as attributes.
 */
#include "model/save_template_default_data.h"

#include "model/element_fields.h"

namespace vorax {

namespace {

void WriteOptions(TXmlWriter& xml, const TTemplateInfo& info) {
    xml.Open("Options");
    WriteTextElements(xml, info, TemplateOptionFields());
    xml.Close();
}

void WriteFiles(TXmlWriter& xml, const TTemplateFiles& files) {
    xml.Open("Files");
    for (const auto& entry : files) {
        xml.Open("File");
        WriteAttributes(xml, *entry, TemplateFileFields());
        xml.Close();
    }
    xml.Close();
}

} // namespace

void TSaveTemplateDefaultData::WriteMain(const std::filesystem::path& file, const TTemplateData& data) {
    TXmlWriter xml("Main");
    WriteOptions(xml, data.Info);
    WriteFiles(xml, data.Files);
    xml.Save(file);
}

} // namespace vorax
