#pragma once

#include "model/attach_file.h"

#include <optional>
#include <string>
#include <vector>

namespace vorax {

// The grid's rows: the files of every group (or of the first group with the selected type's AttachID),
// each with its 1-based position as ID, AttachTypeGuid and MD5 left out, sorted by type name then ID.
std::vector<TAttachFile> AttachmentRows(const TAttachFileLists& lists, const std::optional<std::string>& attachId);

} // namespace vorax
