#pragma once

#include <string>
#include <string_view>

#include "base/dates.h"
#include "model/owning_list.h"

namespace vorax {

// One big-text document, belonging to the form whose WordLocation is LocationID.
struct TBigText {
    std::string LocationID;
    std::string FileName;
    std::string FileType;
    TDateTime LastTime = 0;
    std::string Memo;
    int FileSize = 0;
    std::string FormName;
    std::string AttachID;
    std::string bigTextGuid;
    std::string MD5;
};

class TBigTexts : public TOwningList<TBigText> {
public:
    TBigText* Find(std::string_view locationId) const { return FindBy(locationId, &TBigText::LocationID); }
};

} // namespace vorax
