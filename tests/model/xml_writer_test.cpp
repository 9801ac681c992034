// The shared writer gives the bytes a saved pugixml document gives, and every writer's output on
// the sample project stays what it was when the files were written through a document tree.
#include "model/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/analyze_template_data.h"
#include "model/save_template_attachment.h"
#include "model/save_template_big_texts.h"
#include "model/save_template_data.h"
#include "model/save_template_default_data.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

// Adds a declaration with version 1.0 and encoding GB2312 to the document, then the root element,
// and returns the root for the cases to build under.
pugi::xml_node PugiDocument(pugi::xml_document& document, const char* rootName) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("GB2312");
    return document.append_child(rootName);
}

// Byte values 1 to 255 each appear between "a" and "b", in an attribute and in element text; byte
// 0 is left out because c_str() would end the pugixml value there.
TEST(XmlWriterTest, EveryByteIsEscapedAsPugixmlDoes) {
    pugi::xml_document document;
    pugi::xml_node root = PugiDocument(document, "Main");
    TXmlWriter xml("Main");
    for (int c = 1; c < 256; ++c) {
        const std::string value = "a" + std::string(1, static_cast<char>(c)) + "b";
        pugi::xml_node node = root.append_child("V");
        node.append_attribute("A").set_value(value.c_str());
        node.append_child("T").text().set(value.c_str());
        xml.Open("V");
        xml.Attribute("A", value);
        xml.TextElement("T", value);
        xml.Close();
    }
    // Finish returns the whole document text, which must equal pugixml's output byte for byte.
    EXPECT_EQ(xml.Finish(), XmlDocumentText(document));
}

// Each case builds the same content twice, once as a pugixml tree and once through TXmlWriter,
// under a root named Data.
TEST(XmlWriterTest, LayoutMatchesPugixml) {
    struct TCase {
        const char* Name;
        std::function<void(pugi::xml_node)> Build;
        std::function<void(TXmlWriter&)> Write;
    };
    const TCase cases[] = {
        {"EmptyRoot", [](pugi::xml_node) {}, [](TXmlWriter&) {}},
        {"EmptyChildAndEmptyText",
         [](pugi::xml_node root) {
             root.append_child("E");
             root.append_child("T").text().set("");
         },
         [](TXmlWriter& xml) {
             xml.Open("E");
             xml.Close();
             xml.TextElement("T", "");
         }},
        {"DeepWithAttributesAndNumbers",
         [](pugi::xml_node root) {
             pugi::xml_node a = root.append_child("A");
             a.append_attribute("N").set_value(-42);
             pugi::xml_node b = a.append_child("B");
             b.append_attribute("S").set_value("");
             b.append_child("C").append_attribute("X").set_value("1");
             a.append_child("D").text().set("x<y");
         },
         [](TXmlWriter& xml) {
             xml.Open("A");
             xml.Attribute("N", -42);
             xml.Open("B");
             xml.Attribute("S", "");
             xml.Open("C");
             xml.Attribute("X", "1");
             xml.Close();
             xml.Close();
             xml.TextElement("D", "x<y");
             // A and the root are left open: Finish closes them.
         }},
        {"NulEndsTheValue", [](pugi::xml_node root) { root.append_child("R").append_attribute("A").set_value("ab"); },
         [](TXmlWriter& xml) {
             xml.Open("R");
             xml.Attribute("A", std::string_view("ab\0cd", 5));
             xml.Close();
         }},
    };
    for (const TCase& c : cases) {
        pugi::xml_document document;
        c.Build(PugiDocument(document, "Data"));
        TXmlWriter xml("Data");
        c.Write(xml);
        EXPECT_EQ(xml.Finish(), XmlDocumentText(document)) << c.Name;
    }
}

// Loads the sample project, adds the attachment files (distributed into the lists by their types)
// and the big texts, writes all five files, and compares each one with its fixture under written/.
TEST(XmlWriterTest, SampleProjectIsWrittenByteForByteAsBefore) {
    std::filesystem::path work = test::Award3() / "project";
    auto awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(work), work, "");
    TTemplateData& data = (*awards)[0];
    TAttachFiles scratch;
    TAnalyzeTemplateAttachment::ReadAttachFiles(test::ReadSample("project/3/AttachmentData.xml"), data.AttachInfos,
                                                scratch);
    TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, data.AttachFileLists, data.AttachInfos);
    TAnalyzeTemplateBigTexts::ReadBigTexts(test::ReadSample("project/3/BigTextData.xml"), data.BigTexts);

    test::TTempFolder folder;
    TSaveTemplateDefaultData::WriteData(folder / "Data.xml", "2024", data.DataSets);
    TSaveTemplateDefaultData::WriteMain(folder / "main.xml", data);
    TSaveTemplateData::WriteProjectFile(folder.Path(), *awards);
    TSaveTemplateAttachMent::WriteAttachmentData(folder / "AttachmentData.xml", data.AttachFileLists);
    TSaveTemplateBigTexts::WriteBigTexts(folder.Path(), data.BigTexts);
    const std::pair<std::filesystem::path, const char*> files[] = {
        {folder / "Data.xml", "written/Data.xml"},
        {folder / "main.xml", "written/main.xml"},
        {ProjectFilePath(folder.Path()), "written/project_file.xml"},
        {folder / "AttachmentData.xml", "written/AttachmentData.xml"},
        {folder / "BigTextData.xml", "written/BigTextData.xml"},
    };
    for (const auto& [written, expected] : files)
        EXPECT_EQ(ReadFileBytes(written), test::ModelFixture(expected)) << expected;
}

} // namespace
} // namespace vorax
