/*
 * Returns the first file whose AttachID and decimal ID text both match, case ignored; ID 3 matches
 * "3" but not "03".
 */
#include "model/attach_file.h"

#include "base/text.h"

namespace vorax {

TAttachFile* TAttachFiles::FindByAttachIDAndID(std::string_view attachId, std::string_view id) const {
    for (const auto& file : *this)
        if (SameText(file->AttachID, attachId) && SameText(std::to_string(file->ID), id))
            return file.get();
    return nullptr;
}

} // namespace vorax
