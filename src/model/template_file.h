/*
 * Holds the File entries of main.xml as plain records in an owning list; LastTime and ID start at
 * zero until they are set.
 */
#pragma once

#include <string>

#include "base/dates.h"
#include "model/owning_list.h"

namespace vorax {

// One File entry of main.xml.
struct TTemplateFile {
    std::string FileName;
    std::string FileType;
    std::string FileVersion;
    TDateTime LastTime = 0;
    std::string Memo;
    std::string Content;
    std::string FilePath;
    int ID = 0;
    std::string IsUpdateCopy;
};

class TTemplateFiles : public TOwningList<TTemplateFile> {};

} // namespace vorax
