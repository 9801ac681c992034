/*
 * Tests how big-text entries are read. The local index written by the save side is read back, and
 * an entry without a usable time or size is rejected. Entries are appended from the server's
 * document answer, and the project status flags are read. For the server answer, each entry's
 * scsort is matched against the forms' WordLocation to pick the form it belongs to.
 */
#include "model/analyze_template_big_texts.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/save_template_big_texts.h"
#include "model/xml_io.h"
#include "model_test_util.h"

namespace vorax {
namespace {

using test::Gb2312Xml;

TEST(AnalyzeTemplateBigTextsTest, LocalIndexRoundTrip) {
    TBigTexts texts;
    TBigText& text = texts.AddNew();
    text.LocationID = " W1 ";
    text.FileName = Gbk("二、项目简介.Pdf");
    text.FileType = "Pdf";
    // 23:59:59 on 29 February checks that the leap day and the last second survive the round trip.
    text.LastTime = EncodeDate(2024, 2, 29) + (23 * 3600 + 59 * 60 + 59) / 86400.0;
    text.Memo = " a\r\n<b> & \"c\" ";
    text.FileSize = 6120;
    text.FormName = "F";
    text.AttachID = "A";
    text.bigTextGuid = "{B}";
    text.MD5 = "abc";
    // The second entry sets only its date; its size reads back as 0.
    texts.AddNew().LastTime = EncodeDate(2023, 1, 1);
    test::TTempFolder folder;
    TSaveTemplateBigTexts::WriteBigTexts(folder.Path(), texts);
    TBigTexts again;
    TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(folder / "BigTextData.xml"), again);
    ASSERT_EQ(again.Count(), 2);
    const TBigText& read = again[0];
    EXPECT_EQ(read.LocationID, " W1 ") << "read without trimming";
    EXPECT_EQ(read.FileName, text.FileName);
    EXPECT_EQ(FormatDateTime(read.LastTime), "2024-02-29 23:59:59");
    EXPECT_EQ(read.Memo, text.Memo);
    EXPECT_EQ(read.FileSize, 6120);
    EXPECT_EQ(read.FormName, "F");
    EXPECT_EQ(read.AttachID, "A");
    EXPECT_EQ(read.bigTextGuid, "{B}");
    EXPECT_EQ(read.MD5, "abc");
    EXPECT_EQ(again[1].FileSize, 0);
}

TEST(AnalyzeTemplateBigTextsTest, LocalEntryNeedsTimeAndSize) {
    // A LastTime that is missing, empty or unparsable, and a FileSize that is missing or has
    // units, each throw TReadError.
    const char* cases[] = {
        "<BigText FileSize=\"1\"/>",
        "<BigText LastTime=\"\" FileSize=\"1\"/>",
        "<BigText LastTime=\"yesterday\" FileSize=\"1\"/>",
        "<BigText LastTime=\"2024-01-01 00:00:00\"/>",
        "<BigText LastTime=\"2024-01-01 00:00:00\" FileSize=\"1 KB\"/>",
    };
    for (const char* entry : cases) {
        TBigTexts texts;
        EXPECT_THROW(
            TAnalyzeTemplateBigTexts::ReadBigTexts(Gb2312Xml(std::string("<Main>") + entry + "</Main>"), texts),
            TReadError)
            << entry;
    }
    TBigTexts texts;
    // The element name is not checked, a date without a time is accepted, and a size of 0 is
    // valid.
    TAnalyzeTemplateBigTexts::ReadBigTexts(Gb2312Xml("<Main><Any LastTime=\"2024-01-01\" FileSize=\"0\"/></Main>"),
                                           texts);
    EXPECT_EQ(texts.Count(), 1) << "any element name";
}

TEST(AnalyzeTemplateBigTextsTest, ServerDocumentsAreFilledOnlyWithContent) {
    TTemplateData data;
    TTemplateForm& untitled = data.Forms.AddNew();
    untitled.FormName = "NOLOCATION";
    TTemplateForm& located = data.Forms.AddNew();
    located.FormName = "SUMMARY";
    located.WordLocation = "jbqk";
    data.BigTexts.AddNew().LocationID = "kept";
    const char* answer =
        "<list>"
        "<d><scsort>JBQK</scsort><scfilesize>1024</scfilesize><scsourcefilename>a.pdf</scsourcefilename>"
        "<updatedate>2024-05-06 07:08:09</updatedate><scguid>{G}</scguid><scmd5>M</scmd5></d>"
        "<d><scsort>JBQK</scsort><scfilesize>0</scfilesize><scsourcefilename>b.pdf</scsourcefilename></d>"
        "<d><scsort>JBQK</scsort><SCFILESIZE>5</SCFILESIZE></d>"
        "<d><scsort>JBQK</scsort><scfilesize>null</scfilesize></d>"
        "</list>";
    // One existing entry plus four from the answer gives five, with the existing one at index 0.
    TAnalyzeTemplateBigTexts::AnalyzePdfURLS(Gb2312Xml(answer), data);
    ASSERT_EQ(data.BigTexts.Count(), 5) << "appended to what was there";
    const TBigText& full = data.BigTexts[1];
    // scsort "JBQK" matches the form's WordLocation "jbqk" regardless of case, which gives the
    // SUMMARY form. The date keeps only its day.
    EXPECT_EQ(full.LocationID, "JBQK");
    EXPECT_EQ(full.FormName, "SUMMARY");
    EXPECT_EQ(full.FileSize, 1024);
    EXPECT_EQ(FormatDateTime(full.LastTime), "2024-05-06 00:00:00");
    EXPECT_EQ(full.bigTextGuid, "{G}");
    EXPECT_EQ(full.MD5, "M");
    // Entry 2 has size 0 and entry 3 has only an upper-case size tag. Both get an empty file name
    // and the first form that has no WordLocation, even though entry 2 named b.pdf.
    for (int i : {2, 3}) {
        EXPECT_EQ(data.BigTexts[i].FileName, "") << i;
        EXPECT_EQ(data.BigTexts[i].FormName, "NOLOCATION") << "the first form without location " << i;
    }
    EXPECT_EQ(data.BigTexts[4].FormName, "SUMMARY");
    EXPECT_EQ(data.BigTexts[4].FileSize, 0);
}

TEST(AnalyzeTemplateBigTextsTest, ProjectStatusInFixedOrder) {
    // Values come in a fixed order whatever order the document uses: xmiscommit, tjcommit,
    // comtrol, sbrecommit, sbnotuploadsize, sbnotcommittime. A missing tag adds nothing, so the
    // second case yields five values. There, the later duplicate xmiscommit is not read, and an
    // empty element gives "". Upper-case tags are not matched.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"<sbnotcommittime>N</sbnotcommittime><xmiscommit>Y</xmiscommit><tjcommit>N</tjcommit><comtrol>Y</comtrol>"
         "<sbrecommit>N</sbrecommit><sbnotuploadsize>Y</sbnotuploadsize>",
         {"Y", "N", "Y", "N", "Y", "N"}},
        {"<xmiscommit>N</xmiscommit><tjcommit>N</tjcommit><sbrecommit/><sbnotuploadsize>N</sbnotuploadsize>"
         "<sbnotcommittime>N</sbnotcommittime><xmiscommit>Y</xmiscommit>",
         {"N", "N", "", "N", "N"}},
        {"<XMISCOMMIT>Y</XMISCOMMIT>", {}},
    };
    for (const auto& [answer, values] : cases)
        EXPECT_EQ(TAnalyzeTemplateBigTexts::ReadProjectStatus(Gb2312Xml(std::string("<r>") + answer + "</r>")), values)
            << answer;
}

} // namespace
} // namespace vorax
