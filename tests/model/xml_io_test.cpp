// Encodings, errors and hostile input of the shared parser and every reader.
#include "model/xml_io.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/analyze_template_code.h"
#include "model/analyze_template_control.h"
#include "model/analyze_template_dataset.h"
#include "model/analyze_template_event.h"
#include "model/analyze_template_file.h"
#include "model/analyze_template_table.h"
#include "model/save_template_default_data.h"
#include "model_test_util.h"

namespace vorax {
namespace {

// Parses the bytes under the name t.xml and returns the text of the node that ParseXmlBytes
// returns; a parse error propagates as a TReadError.
std::string RootText(std::string_view bytes) {
    pugi::xml_document document;
    return ParseXmlBytes(bytes, document, "t.xml").text().get();
}

// Every line expects the same GBK bytes: GB2312 or gbk input passes through unchanged, while the
// unmarked literals, whether declared as UTF-8, undeclared or behind a byte order mark, are
// converted from UTF-8.
TEST(XmlIoTest, DeclarationDecidesTheEncoding) {
    const std::string gbk = Gbk("李镕");
    EXPECT_EQ(RootText("<?xml version=\"1.0\" encoding=\"GB2312\"?><a>" + gbk + "</a>"), gbk);
    EXPECT_EQ(RootText("<?xml version='1.0' encoding='gbk'?><a>" + gbk + "</a>"), gbk);
    EXPECT_EQ(RootText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>李镕</a>"), gbk);
    EXPECT_EQ(RootText("<a>李镕</a>"), gbk);
    EXPECT_EQ(RootText("\xEF\xBB\xBF<a>李镕</a>"), gbk);
    // A reference above ASCII becomes GBK too, not UTF-8 inside GBK text.
    EXPECT_EQ(RootText("<?xml version=\"1.0\" encoding=\"GB2312\"?><a>&#x674E;&#38229;&amp;&#xA;</a>"), gbk + "&\n");
}

// The tables are read first because ReadData needs them; writing the entries back must reproduce
// the fixture exactly, including the GBK-only characters in NAME.
TEST(XmlIoTest, GbkOnlyCharacterSurvivesReadAndWriteByteForByte) {
    test::TTempFolder folder;
    std::string fixture = test::ModelFixture("data_gbk.xml");
    TTemplateTables tables;
    TAnalyzeTemplateTable::ReadTables(test::ModelFixture("table_gbk.xml"), tables);
    TTemplateDataSets entries;
    TAnalyzeTemplateDataSet::ReadData(fixture, entries, tables);
    EXPECT_EQ(tables[0].RecordSet.FieldByName("NAME").AsString(), Gbk("李镕"));
    TSaveTemplateDefaultData::WriteData(folder / "Data.xml", "2024", entries);
    EXPECT_EQ(ReadFileBytes(folder / "Data.xml"), fixture);
}

// The mismatched end tag makes the parse fail; the error must carry the file name, both as a field
// and in its message, along with a positive offset.
TEST(XmlIoTest, ErrorNamesFileAndOffset) {
    pugi::xml_document document;
    try {
        ParseXmlBytes("<a><b></a>", document, "DataTable.xml");
        FAIL();
    } catch (const TReadError& error) {
        EXPECT_EQ(error.FileName(), "DataTable.xml");
        EXPECT_GT(error.Offset(), 0);
        EXPECT_NE(std::string(error.what()).find("DataTable.xml"), std::string::npos);
    }
}

// Sample is a path under Award3() to a file that the reader accepts, and Read runs the reader on
// bytes, giving it fresh targets on every call.
struct TReader {
    const char* Name;
    const char* Sample;
    std::function<void(std::string_view)> Read;
};

// The Data reader first loads the sample DataTable.xml, because ReadData needs table definitions;
// the AttachFiles reader runs with an empty list of attachment types.
std::vector<TReader> Readers() {
    return {
        {"Main", "project/3/main.xml",
         [](auto b) {
             TTemplateData d;
             TAnalyzeTemplateFile::ReadMain(b, d);
         }},
        {"MainVersion", "project/3/main.xml", [](auto b) { TAnalyzeTemplateFile::ReadMainTemplateVersion(b); }},
        {"Tables", "project/3/DataTable.xml",
         [](auto b) {
             TTemplateTables t;
             TAnalyzeTemplateTable::ReadTables(b, t);
         }},
        {"Codes", "project/3/CodeData.xml",
         [](auto b) {
             TTemplateCodes c;
             TAnalyzeTemplateCode::ReadCodes(b, c);
         }},
        {"Forms", "project/3/DataControl.xml",
         [](auto b) {
             TTemplateForms f;
             TAnalyzeTemplateControl::ReadForms(b, f);
         }},
        {"Events", "project/3/Event.xml",
         [](auto b) {
             TTemplateEvents e;
             TAnalyzeTemplateEvent::ReadEvents(b, e);
         }},
        {"AttachTypes", "project/3/Attachment.xml",
         [](auto b) {
             TAttachInfos i;
             TAnalyzeTemplateAttachment::ReadAttachTypes(b, i);
         }},
        {"AttachFiles", "project/3/AttachmentData.xml",
         [](auto b) {
             TAttachInfos i;
             TAttachFiles s;
             TAnalyzeTemplateAttachment::ReadAttachFiles(b, i, s);
         }},
        {"ServerAttachList", "server/getattachlist.action.xml",
         [](auto b) {
             TAttachInfos i;
             TAttachFileLists l;
             TAnalyzeTemplateAttachment::ReadServerAttachList(b, l, i);
         }},
        {"Data", "project/3/Data.xml",
         [](auto b) {
             TTemplateTables t;
             TAnalyzeTemplateTable::ReadTables(test::ReadSample("project/3/DataTable.xml"), t);
             TTemplateDataSets e;
             TAnalyzeTemplateDataSet::ReadData(b, e, t);
         }},
        {"BigTexts", "project/3/BigTextData.xml",
         [](auto b) {
             TBigTexts t;
             TAnalyzeTemplateBigTexts::ReadBigTexts(b, t);
         }},
        {"PdfList", "server/getxmpdflist.action.xml",
         [](auto b) {
             TTemplateData d;
             TAnalyzeTemplateBigTexts::AnalyzePdfURLS(b, d);
         }},
        {"Status", "server/getxmstate.action.xml", [](auto b) { TAnalyzeTemplateBigTexts::ReadProjectStatus(b); }},
    };
}

class HostileInputTest : public ::testing::TestWithParam<TReader> {};

// The intact sample is read first, so that the throws that follow come from the broken input and
// not from the reader's setup.
TEST_P(HostileInputTest, BrokenInputThrowsReadError) {
    const TReader& reader = GetParam();
    std::string sample = test::ReadSample(reader.Sample);
    reader.Read(sample); // the intact sample reads
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a x=\"1\">";
    // The inputs are empty and blank text, a lone byte order mark, text that is not XML, binary
    // bytes built with an explicit length so the NUL stays in, a declaration alone, two
    // truncations of the sample, a mismatched tag, bad references with an unclosed end tag, and
    // 100000 unclosed nested elements.
    const std::string inputs[] = {"",
                                  " \r\n\t",
                                  "\xEF\xBB\xBF",
                                  "not xml at all",
                                  std::string("\0\x01\xFF\xFE<", 5),
                                  "<?xml version=\"1.0\" encoding=\"GB2312\"?>",
                                  sample.substr(0, sample.size() / 2),
                                  sample.substr(0, sample.size() - 3),
                                  "<a><b></a>",
                                  "<a>&#xD800;&#99999999;&bogus;</a",
                                  deep};
    for (const std::string& input : inputs)
        EXPECT_THROW(reader.Read(input), TReadError) << reader.Name << " input of " << input.size() << " bytes";
}

// 50000 nested, well-formed elements carry attributes that several readers look for; a reader may
// accept them or throw TReadError, but any other exception fails the test, and so does a crash.
TEST_P(HostileInputTest, WellFormedDeepNestingNeverCrashes) {
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "<a ID=\"1\" Size=\"\" LastTime=\"2024-01-01\" FileSize=\"1\">";
    for (int i = 0; i < 50000; ++i)
        deep += "</a>";
    try {
        GetParam().Read(deep);
    } catch (const TReadError&) {
    }
}

// One instance per reader, named after its Name field.
INSTANTIATE_TEST_SUITE_P(Readers, HostileInputTest, ::testing::ValuesIn(Readers()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax
