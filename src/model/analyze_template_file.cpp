/*
 * Parses main.xml bytes into template data. StreamToNode wraps the shared XML parser, and ReadMain
 * walks the root's element children. ReadMain sends Options to the option-field table and each
 * element child of Files to ReadFile. ReadFile appends a file record from its trimmed attributes
 * and, for one file type only, loads that file's bytes from ProjectFolder/AwardName/FileName.
 * Info.AwardName must already be set when a Files entry is read, so an Options element placed
 * after Files leaves the earlier entries without content.
 */
#include "model/analyze_template_file.h"

#include <cstring>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "model/element_fields.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
// Passed to the parser and the field readers so that their errors name main.xml.
constexpr const char* kMainFile = "main.xml";

} // namespace

pugi::xml_node TAnalyzeTemplateFile::StreamToNode(std::string_view bytes, pugi::xml_document& document,
                                                  std::string_view fileName) {
    return ParseXmlBytes(bytes, document, fileName);
}

void TAnalyzeTemplateFile::ReadMain(std::string_view bytes, TTemplateData& data) {
    pugi::xml_document document;
    pugi::xml_node root = StreamToNode(bytes, document, kMainFile);
    // Comments, text and other non-element children of the root are skipped.
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "Options") == 0)
            ReadOptions(child, data.Info);
        else if (std::strcmp(child.name(), "Files") == 0)
            for (pugi::xml_node file : child.children())
                if (file.type() == pugi::node_element)
                    ReadFile(file, data);
    }
}

void TAnalyzeTemplateFile::ReadOptions(const pugi::xml_node& options, TTemplateInfo& info) {
    ReadTextElements(options, info, TemplateOptionFields(), kMainFile);
}

void TAnalyzeTemplateFile::ReadFile(const pugi::xml_node& node, TTemplateData& data) {
    TTemplateFile& file = data.Files.AddNew();
    ReadAttributes(node, file, TemplateFileFields(), kMainFile, TAttributeText::Trimmed);
    // Content is loaded only for this one file type, and only when both a path and an award name
    // are present; otherwise the record keeps just its attributes.
    if (file.FileType != Gbk("原始XML文件") || file.FilePath.empty() || data.Info.AwardName.empty())
        return;
    // Names come from the file: a name that would leave the template folder is not loaded.
    std::filesystem::path path;
    try {
        path = SafeJoin(SafeJoin(GbkPath(data.ProjectFolder), Utf8(data.Info.AwardName)), Utf8(file.FileName));
    } catch (const TFileError&) {
        return;
    }
    // The error_code form does not throw, so a path that cannot be checked counts as missing and
    // leaves Content empty.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    try {
        file.Content = ReadFileBytes(path);
    } catch (const TFileError& cause) {
        // Reported as it is: an unreadable file is not an empty one.
        throw TReadError(file.FileName, cause.what());
    }
}

std::string TAnalyzeTemplateFile::ReadMainTemplateVersion(std::string_view bytes) {
    pugi::xml_document document;
    // pugixml's null nodes chain, so a missing Options or TemplateVersion element yields an empty
    // string rather than an error.
    return StreamToNode(bytes, document, kMainFile).child("Options").child("TemplateVersion").text().get();
}

} // namespace vorax
