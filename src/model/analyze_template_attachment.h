#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "model/attach_file.h"
#include "model/attach_info.h"

namespace vorax {

// Reads Attachment.xml (the attachment types), the local attachment index AttachmentData.xml and
// the server's attachment list answer.
class TAnalyzeTemplateAttachment {
public:
    static void ReadAttachTypes(std::string_view bytes, TAttachInfos& infos);
    // Appends one file per element of every AttachFiles element to `scratch`.
    static void ReadAttachFiles(std::string_view bytes, const TAttachInfos& infos, TAttachFiles& scratch);
    // One list per attachment type, files in ID order; empties `scratch` (unmatched files are dropped).
    static void DistributeAttachFiles(TAttachFiles& scratch, TAttachFileLists& lists, const TAttachInfos& infos);
    static void ReadServerAttachList(std::string_view bytes, TAttachFileLists& lists, const TAttachInfos& infos);

private:
    static void ReadLocalFile(const pugi::xml_node& node, TAttachFile& file);
    static void ReadServerFile(const pugi::xml_node& node, TAttachFile& file);
};

// The date of a server answer's date text: "null" or empty gives nothing, else its first ten
// characters must form a date. Throws TReadError.
std::optional<TDateTime> ServerDate(std::string_view text, std::string_view fileName);

} // namespace vorax
