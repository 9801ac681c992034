/*
 * Reads big-text records in two ways: from the local index by attribute, and from the server's
 * document list by child element. It also reads the project status answer. AnalyzePdfURLS adds one
 * entry per server element, fills it only when the element reports a size other than 0, and then
 * takes the name of the form whose word location matches the entry's LocationID.
 */
#include "model/analyze_template_big_texts.h"

#include "base/text.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_file.h"
#include "model/element_fields.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kFile = "BigTextData.xml";

void ReadServerDocument(const pugi::xml_node& node, TBigText& text) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Tags match in any case and a repeated tag overwrites the earlier one; scsort is kept as
        // text in LocationID, and a size of exactly null becomes 0.
        std::string name = LowerAscii(child.name());
        std::string value = child.text().get();
        if (name == "scsourcefilename")
            text.FileName = value;
        else if (name == "scfiletype")
            text.FileType = value;
        else if (name == "updatedate") {
            if (std::optional<TDateTime> date = ServerDate(value, kFile))
                text.LastTime = *date;
        } else if (name == "scfiledes")
            text.Memo = value;
        else if (name == "scsort")
            text.LocationID = value;
        else if (name == "scfilesize")
            text.FileSize = value == "null" ? 0 : OptionalInt(Trim(value), "scfilesize", kFile);
        else if (name == "scguid")
            text.bigTextGuid = value;
        else if (name == "rwdocguid")
            text.AttachID = value;
        else if (name == "scmd5")
            text.MD5 = value;
    }
}
} // namespace

void TAnalyzeTemplateBigTexts::ReadBigTexts(std::string_view bytes, TBigTexts& bigTexts) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kFile);
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        // Local records are read without the Trimmed option that the attachment readers pass.
        ReadAttributes(node, bigTexts.AddNew(), BigTextFields(), kFile);
    }
}

void TAnalyzeTemplateBigTexts::AnalyzePdfURLS(std::string_view bytes, TTemplateData& data) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kFile);
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        TBigText& text = data.BigTexts.AddNew();
        // Example: a size of 0, or a missing scfilesize child, leaves the entry blank, while a
        // size of null passes this check and is read with FileSize 0.
        std::string size = LowerAscii(node.child("scfilesize").text().get());
        // A document without content stays an empty entry.
        if (size != "0" && !size.empty())
            ReadServerDocument(node, text);
        // FormName is set only when a form's word location matches; otherwise it keeps its
        // default.
        if (TTemplateForm* form = data.Forms.FindByWordLocation(text.LocationID))
            text.FormName = form->FormName;
    }
}

std::vector<std::string> TAnalyzeTemplateBigTexts::ReadProjectStatus(std::string_view bytes) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, "xmStaues.xml");
    // A missing status element is skipped rather than added as empty, so later values move
    // forward: without tjcommit, the second value is comtrol's.
    std::vector<std::string> values;
    for (const char* name : {"xmiscommit", "tjcommit", "comtrol", "sbrecommit", "sbnotuploadsize", "sbnotcommittime"})
        if (pugi::xml_node child = root.child(name))
            values.push_back(child.text().get());
    return values;
}

} // namespace vorax
