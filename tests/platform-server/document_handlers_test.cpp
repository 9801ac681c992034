/*
 * Tests attachment and PDF uploads, listing, lookup, download and delete, and the PDF page
 * counter. Each fixture test starts from the reset seed and uploads through Upload, with a query
 * built by AttachQuery or PdfQuery. It then reads the result back through a list request, a lookup
 * that returns 1;scguid=<key>, and a download by that key. SetStatus names only the values it
 * changes, so earlier status values are still set when later steps of the same test run.
 */
#include "file_upload_handlers.h"
#include "pdf_generation.h"
#include "platform_fixture.h"

#include "base/crypto.h"
#include "base/text.h"

namespace vorax::test {
namespace {

// Two distinct scguid values; in several tests B is never uploaded, which makes it the unknown key
// there.
const std::string kGuidA = "{11111111-2222-3333-4444-555555555555}";
const std::string kGuidB = "{66666666-7777-8888-9999-000000000000}";

class DocumentHandlers : public TPlatformServerTest {
protected:
    // The fields follow the upload query's order, and filesize sits at index 7, which one test
    // overwrites. An empty md5 means the MD5 of content. The default name and the description are
    // percent-encoded, and the list must show them decoded.
    static TFields AttachQuery(const std::string& scguid, const std::string& content, const std::string& fid,
                               const std::string& encodedName = "a%20b%31.pdf", const std::string& md5 = "") {
        return {{"xmguid", Xmguid()},
                {"rwguid", Rwguid()},
                {"xmpass", Pass()},
                {"rwsort", "2"},
                {"scguid", scguid},
                {"md5", md5.empty() ? Md5Hex(content) : md5},
                {"filetype", "pdf"},
                {"filesize", std::to_string(content.size())},
                {"filename", encodedName},
                {"fid", fid},
                {"fileds", "%E8%AF%81%E4%B9%A6%20A"}};
    }
    // The file name uses + for a blank and the type is upper-case PDF. rwsort picks the location,
    // and a second upload at the same rwsort is expected to replace the first.
    static TFields PdfQuery(const std::string& scguid, const std::string& content, const std::string& rwsort) {
        return {{"xmguid", Xmguid()},
                {"rwguid", Rwguid()},
                {"xmpass", Pass()},
                {"rwsort", rwsort},
                {"scguid", scguid},
                {"md5", Md5Hex(content)},
                {"filetype", "PDF"},
                {"filesize", std::to_string(content.size())},
                {"filename", "%E9%A1%B9%E7%9B%AE+%E7%AE%80%E4%BB%8B.pdf"}};
    }
    // Attachments always go in with rwsort 2, which the list must report as RWDOCGUID.
    static std::string UploadAttach(const std::string& scguid, const std::string& content, const std::string& fid) {
        return Upload("daomodule/uploadxmattachfile.php", AttachQuery(scguid, content, fid), content);
    }
    // Looks up by scguid, with only xmguid, xmpass and scguid in the query.
    static std::string LookUp(const char* path, const std::string& scguid) {
        return GetText(path, {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"scguid", scguid}});
    }
    static TFields DeleteFields(const std::string& scguid) {
        return {{"xmguid", Xmguid()}, {"scguid", scguid}, {"xmpass", Pass()}, {"rwguid", Rwguid()}};
    }
    // Built anew for each test object; its size and MD5 feed the query checks.
    const std::string FPdf = MakeSimplePdf("Test", "one page");
};

TEST_F(DocumentHandlers, UploadedAttachmentIsListedLookedUpAndDownloaded) {
    ASSERT_EQ(UploadAttach(kGuidA, FPdf, "1"), "1");
    std::string list = GetText("daomodule/getattachlist.action", Ids());
    EXPECT_NE(list.find("<SCGUID>" + kGuidA + "</SCGUID>"), std::string::npos) << list;
    EXPECT_NE(list.find("<SCSOURCEFILENAME>a b1.pdf</SCSOURCEFILENAME>"), std::string::npos) << "percent-decoded";
    EXPECT_NE(list.find("<SCFILEDES>证书 A</SCFILEDES>"), std::string::npos) << list;
    EXPECT_NE(list.find("<RWDOCGUID>2</RWDOCGUID>"), std::string::npos);
    EXPECT_NE(list.find("<SCMD5>" + Md5Hex(FPdf) + "</SCMD5>"), std::string::npos);

    std::string found = LookUp("daomodule/getattachfile.action", kGuidA);
    ASSERT_TRUE(StartsWith(found, "1;scguid=")) << found;
    // The prefix 1;scguid= is nine characters long, so substr(9) leaves only the download key.
    std::string key = found.substr(9);
    auto head = Client().Head(("/daomodule/downloadfile.action?scguid=" + key).c_str());
    ASSERT_TRUE(head);
    // A HEAD request must report the full file size without sending the body.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(FPdf.size()));
    EXPECT_EQ(GetText("daomodule/downloadfile.action", {{"scguid", key}}), FPdf);
    EXPECT_EQ(Get("daomodule/downfile.action", {{"scguid", key}})->status, 404) << "attachments are not documents";
    EXPECT_EQ(LookUp("daomodule/getattachfile.action", kGuidB), "-4");
}

TEST_F(DocumentHandlers, AttachmentUploadChecksDigestSizeAndStatus) {
    EXPECT_EQ(
        Upload("daomodule/uploadxmattachfile.php", AttachQuery(kGuidA, FPdf, "1", "a.pdf", Md5Hex("other")), FPdf),
        "-7");
    TFields wrongSize = AttachQuery(kGuidA, FPdf, "1");
    // Index 7 is filesize, so a claimed size of 3 bytes no longer matches the content, and the
    // upload must fail with -7 like the wrong digest.
    wrongSize[7].second = "3";
    EXPECT_EQ(Upload("daomodule/uploadxmattachfile.php", wrongSize, FPdf), "-7");
    EXPECT_EQ(Upload("daomodule/uploadxmattachfile.php", AttachQuery(kGuidA, "", "1"), ""), "-8");
    // From here the status values pile up. xmiscommit is still Y when comtrol is set, and the last
    // upload must succeed with all three values set.
    SetStatus(0, {{"xmiscommit", "Y"}});
    EXPECT_EQ(UploadAttach(kGuidA, FPdf, "1"), "-5");
    SetStatus(0, {{"comtrol", "Y"}, {"sbnotcommittime", "N"}});
    EXPECT_EQ(UploadAttach(kGuidA, FPdf, "1"), "-9");
    SetStatus(0, {{"sbrecommit", "Y"}});
    EXPECT_EQ(UploadAttach(kGuidA, FPdf, "1"), "1") << "the department's edit mode opens the project";
}

TEST_F(DocumentHandlers, PdfUploadChecksSignaturePagesAndPeriod) {
    const std::string notPdf = "GIF89a not a pdf";
    EXPECT_EQ(Upload("daomodule/uploadxmpdffile.php", PdfQuery(kGuidA, notPdf, "1"), notPdf), "-9");
    // The settings answer echoes the new limit, so a one-page PDF goes over a limit of 0 pages.
    ASSERT_EQ(Control("settings", {{"maxPdfPages", "0"}}).find("\"maxPdfPages\":0") != std::string::npos, true);
    EXPECT_EQ(Upload("daomodule/uploadxmpdffile.php", PdfQuery(kGuidA, FPdf, "1"), FPdf), "-10");
    Control("settings", {{"maxPdfPages", "1"}});
    // With the page limit back at 1, only the closed period is left to refuse the upload, and
    // setting comtrol to N lets it through.
    SetStatus(0, {{"comtrol", "Y"}, {"sbnotcommittime", "N"}});
    EXPECT_EQ(Upload("daomodule/uploadxmpdffile.php", PdfQuery(kGuidA, FPdf, "1"), FPdf), "-11");
    SetStatus(0, {{"comtrol", "N"}});
    EXPECT_EQ(Upload("daomodule/uploadxmpdffile.php", PdfQuery(kGuidA, FPdf, "1"), FPdf), "1");
}

TEST_F(DocumentHandlers, PdfListKeepsOneDocumentPerLocation) {
    ASSERT_EQ(Upload("daomodule/uploadxmpdffile.php", PdfQuery(kGuidA, FPdf, "1"), FPdf), "1");
    const std::string second = MakeSimplePdf("Second", "replaces the first");
    // The scguid differs but rwsort is again 1, so the list must show only the second document.
    ASSERT_EQ(Upload("daomodule/uploadxmpdffile.php", PdfQuery(kGuidB, second, "1"), second), "1");
    std::string list = GetText("daomodule/getxmpdflist.action", Ids());
    EXPECT_EQ(list.find(kGuidA), std::string::npos) << list;
    EXPECT_NE(list.find("<scsourcefilename>项目 简介.pdf</scsourcefilename>"), std::string::npos) << list;
    EXPECT_NE(list.find("<scfilesize>" + std::to_string(second.size()) + "</scfilesize>"), std::string::npos);
    EXPECT_NE(list.find("<scmd5>" + Md5Hex(second) + "</scmd5>"), std::string::npos);

    std::string found = LookUp("daomodule/xmpreview.action", kGuidB);
    ASSERT_TRUE(StartsWith(found, "1;scguid=")) << found;
    // The key from the preview lookup downloads through the document path, unlike attachment keys.
    EXPECT_EQ(GetText("daomodule/downfile.action", {{"scguid", found.substr(9)}}), second);
    EXPECT_EQ(LookUp("daomodule/xmpreview.action", kGuidA), "-4");
}

TEST_F(DocumentHandlers, DeleteRemovesTheFileOnceAndOnlyWhileEditable) {
    ASSERT_EQ(UploadAttach(kGuidA, FPdf, "1"), "1");
    std::string key = LookUp("daomodule/getattachfile.action", kGuidA).substr(9);
    // A committed project refuses the delete. Once it is reopened the first delete succeeds, and a
    // repeat finds nothing to remove.
    SetStatus(0, {{"xmiscommit", "Y"}});
    EXPECT_EQ(PostForm("daomodule/deleteattachfile.action", DeleteFields(kGuidA)), "-6");
    SetStatus(0, {{"xmiscommit", "N"}});
    EXPECT_EQ(PostForm("daomodule/deleteattachfile.action", DeleteFields(kGuidA)), "1");
    EXPECT_EQ(PostForm("daomodule/deleteattachfile.action", DeleteFields(kGuidA)), "-7");
    // With the only attachment gone, the list is just its empty wrapper.
    EXPECT_EQ(GetText("daomodule/getattachlist.action", Ids()), "<ATTACHLIST>\n</ATTACHLIST>\n");
    EXPECT_EQ(Get("daomodule/downloadfile.action", {{"scguid", key}})->status, 404);
}

TEST_F(DocumentHandlers, AttachmentIndexSetsOrderAndDescriptions) {
    ASSERT_EQ(UploadAttach(kGuidA, FPdf, "1"), "1");
    ASSERT_EQ(UploadAttach(kGuidB, FPdf, "2"), "1");
    // The index puts B before A, each with a memo, and adds a third entry whose file was never
    // uploaded.
    const std::string index = "<Main><AttachFiles>"
                              "<AttachFile ID=\"1\" FileGuid=\"" +
                              kGuidB +
                              "\" Memo=\"第一\" AttachID=\"2\"/>"
                              "<AttachFile ID=\"2\" FileGuid=\"" +
                              kGuidA +
                              "\" Memo=\"第二\" AttachID=\"2\"/>"
                              "<AttachFile ID=\"3\" FileGuid=\"{AAAAAAAA-0000-0000-0000-000000000000}\"/>"
                              "</AttachFiles></Main>";
    ASSERT_EQ(PostForm("daomodule/saveattachlist.action",
                       {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"xml", index}}),
              "1");
    std::string list = GetText("daomodule/getattachlist.action", Ids());
    std::size_t b = list.find(kGuidB), a = list.find(kGuidA);
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(b, a) << list;
    EXPECT_NE(list.find("<SCFILEDES>第一</SCFILEDES>"), std::string::npos);
    EXPECT_EQ(list.find("AAAAAAAA"), std::string::npos) << "files arrive by upload only";
    // Malformed XML and a recommended project are refused with different answers.
    EXPECT_EQ(PostForm("daomodule/saveattachlist.action",
                       {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"xml", "<Main><open>"}}),
              "-5");
    SetStatus(0, {{"tjcommit", "Y"}});
    EXPECT_EQ(PostForm("daomodule/saveattachlist.action",
                       {{"xmguid", Xmguid()}, {"xmpass", Pass()}, {"rwguid", Rwguid()}, {"xml", index}}),
              "-4");
}

TEST(PdfPages, CountsPageObjectsOnly) {
    EXPECT_EQ(CountPdfPages(MakeSimplePdf("a", "b")), 1);
    // /Pages is not counted. /Type followed by /Page counts with or without spacing, and even
    // across a line break, so this text holds two pages.
    EXPECT_EQ(CountPdfPages("<< /Type /Pages >> << /Type/Page >> << /Type\n/Page /X >>"), 2);
}

} // namespace
} // namespace vorax::test
