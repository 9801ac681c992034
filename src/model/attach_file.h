#pragma once

#include <string>
#include <string_view>

#include "base/dates.h"
#include "model/owning_list.h"

namespace vorax {

// One attachment file of the project.
struct TAttachFile {
    std::string FileName;
    std::string FileType;
    TDateTime LastTime = 0;
    std::string Memo;
    std::string FilePath;
    // Position among the files of its type.
    int ID = 0;
    int FileSize = 0;
    std::string AttachName;
    std::string AttachTypeGuid;
    std::string FileSaveName;
    std::string FileGuid;
    std::string AttachID;
    std::string MD5;
};

// The files of one attachment type (or a scratch list while reading).
class TAttachFiles : public TOwningList<TAttachFile> {
public:
    std::string AttachName;
    std::string AttachID;

    TAttachFile* FindByFileGuid(std::string_view guid) const { return FindBy(guid, &TAttachFile::FileGuid); }
    TAttachFile* FindByAttachIDAndID(std::string_view attachId, std::string_view id) const;
};

class TAttachFileLists : public TOwningList<TAttachFiles> {
public:
    TAttachFiles* FindByAttachName(std::string_view name) const { return FindBy(name, &TAttachFiles::AttachName); }
    TAttachFiles* FindByAttachID(std::string_view id) const { return FindBy(id, &TAttachFiles::AttachID); }
};

} // namespace vorax
