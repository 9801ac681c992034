/*
 * Parses three inputs, each through StreamToNode into a pugixml tree: the attachment types, the
 * local attachment index and the server's attachment list answer. Type records and local file
 * records are filled from attributes with trimmed text. Server records are filled from child
 * elements matched by lowercased tag name. Server files collect in a scratch list, which
 * DistributeAttachFiles splits into one list per type already read into `infos`.
 */
#include "model/analyze_template_attachment.h"

#include <cmath>

#include "base/text.h"
#include "model/analyze_template_file.h"
#include "model/element_fields.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kTypesFile = "Attachment.xml";
constexpr const char* kIndexFile = "AttachmentData.xml";
} // namespace

void TAnalyzeTemplateAttachment::ReadAttachTypes(std::string_view bytes, TAttachInfos& infos) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kTypesFile);
    // Only the direct children of each AttachOptions element become types; other root children and
    // non-element nodes such as comments are skipped.
    for (pugi::xml_node options : root.children("AttachOptions")) {
        for (pugi::xml_node node : options.children()) {
            if (node.type() != pugi::node_element)
                continue;
            TAttachInfo& info = infos.AddNew();
            ReadAttributes(node, info, AttachTypeFields(), kTypesFile, TAttributeText::Trimmed);
            // The type's GUID alone keeps its blanks once it has any content.
            if (!info.AttachTypeGuid.empty())
                info.AttachTypeGuid = AttrText(node, "AttachTypeGuid");
        }
    }
}

void TAnalyzeTemplateAttachment::ReadAttachFiles(std::string_view bytes, const TAttachInfos& /*infos*/,
                                                 TAttachFiles& scratch) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kIndexFile);
    for (pugi::xml_node list : root.children("AttachFiles"))
        for (pugi::xml_node node : list.children())
            if (node.type() == pugi::node_element)
                ReadLocalFile(node, scratch.AddNew());
}

void TAnalyzeTemplateAttachment::ReadLocalFile(const pugi::xml_node& node, TAttachFile& file) {
    ReadAttributes(node, file, AttachFileFields(), kIndexFile, TAttributeText::Trimmed);
}

void TAnalyzeTemplateAttachment::DistributeAttachFiles(TAttachFiles& scratch, TAttachFileLists& lists,
                                                       const TAttachInfos& infos) {
    for (const auto& info : infos) {
        auto list = std::make_unique<TAttachFiles>();
        list->AttachName = info->AttachName;
        list->AttachID = info->AttachID;
        TAttachFiles& target = lists.Add(std::move(list));
        // Each round moves out the matching file with the smallest positive ID, so the target list
        // ends up sorted; the round count caps the scans at the number of files present. Example:
        // files of this type with IDs 3, 1 and 2 move as 1, 2, 3, while a file with ID 0 is never
        // picked and goes with the final Clear.
        for (int round = scratch.Count(); round > 0; --round) {
            const TAttachFile* best = nullptr;
            // The strict comparison keeps the first of several files sharing an ID, and the next
            // round picks the next one.
            for (const auto& file : scratch)
                if (file->AttachID == info->AttachID && file->ID > 0 && (!best || file->ID < best->ID))
                    best = file.get();
            if (!best)
                break;
            // The copy is taken before the file leaves scratch, and a file without a name of its
            // own takes its type's name.
            TAttachFile& copy = target.Add(std::make_unique<TAttachFile>(*best));
            if (copy.AttachName.empty())
                copy.AttachName = info->AttachName;
            scratch.Remove(best);
        }
    }
    scratch.Clear();
}

std::optional<TDateTime> ServerDate(std::string_view text, std::string_view fileName) {
    if (text.empty() || text == "null")
        return std::nullopt;
    // Only the first ten characters are parsed, so a time part after the date is ignored, and
    // floor drops any fraction of a day left in the value.
    std::string_view day = text.substr(0, 10);
    std::optional<TDateTime> value = ParseDateTime(day);
    if (!value)
        throw TReadError(std::string(fileName), "'" + std::string(text) + "' is not a valid date (updatedate)");
    return std::floor(*value);
}

void TAnalyzeTemplateAttachment::ReadServerFile(const pugi::xml_node& node, TAttachFile& file) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Tags match in any case, unknown tags are ignored, and a repeated tag overwrites the
        // earlier value.
        std::string name = LowerAscii(child.name());
        std::string text = child.text().get();
        if (name == "scsourcefilename")
            file.FileName = text;
        else if (name == "scfiletype")
            file.FileType = text;
        else if (name == "updatedate") {
            // A null or empty date leaves LastTime as it was.
            if (std::optional<TDateTime> date = ServerDate(text, kIndexFile))
                file.LastTime = *date;
        } else if (name == "scfiledes")
            file.Memo = text;
        else if (name == "scsort")
            file.ID = OptionalInt(Trim(text), "scsort", kIndexFile);
        else if (name == "scfilesize")
            file.FileSize = OptionalInt(Trim(text), "scfilesize", kIndexFile);
        else if (name == "scguid")
            file.FileGuid = text;
        else if (name == "rwdocguid")
            file.AttachID = text;
    }
}

void TAnalyzeTemplateAttachment::ReadServerAttachList(std::string_view bytes, TAttachFileLists& lists,
                                                      const TAttachInfos& infos) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kIndexFile);
    TAttachFiles scratch;
    for (pugi::xml_node node : root.children())
        if (node.type() == pugi::node_element)
            ReadServerFile(node, scratch.AddNew());
    DistributeAttachFiles(scratch, lists, infos);
}

} // namespace vorax
