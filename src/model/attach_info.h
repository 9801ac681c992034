/*
 * Holds one attachment type of a template, with a count range, a size limit in kilobytes and its
 * names, plus a list of these types that Find searches by AttachName.
 */
#pragma once

#include <string>
#include <string_view>

#include "model/owning_list.h"

namespace vorax {

// One attachment type of the template.
struct TAttachInfo {
    std::string AttachTypeGuid;
    int MaxNum = 0;
    int MinNum = 0;
    // Kilobytes.
    int FileSize = 0;
    std::string FileType;
    std::string AttachName;
    std::string Memo;
    std::string IsWrite;
    std::string AttachID;
    std::string AttachType;
    std::string FormName;
};

class TAttachInfos : public TOwningList<TAttachInfo> {
public:
    TAttachInfo* Find(std::string_view attachName) const { return FindBy(attachName, &TAttachInfo::AttachName); }
};

} // namespace vorax
