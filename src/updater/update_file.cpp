/*
 * Implements the path helpers of an update-file entry and the list's lookup by name.
 */
#include "updater/update_file.h"

#include "base/text.h"
#include "updater/update_paths.h"

namespace vorax {

bool TUpdateFile::Unchanged() const {
    return SameText(FileMD5, LocalMD5);
}

std::filesystem::path TUpdateFile::RelativeName() const {
    // A name that UpdateFileName refuses becomes an empty path.
    return UpdateFileName(FileName).value_or(std::filesystem::path());
}

std::filesystem::path TUpdateFile::BackupFile() const {
    std::filesystem::path name = RelativeName();
    // Keeps the relative folder under BackupFolder and appends .bak; for example, lib/a.so becomes
    // BackupFolder/lib/a.so.bak.
    return BackupFolder / name.parent_path() / (name.filename().string() + ".bak");
}

TUpdateFile& TUpdateFileList::AddNew() {
    FItems.push_back(std::make_unique<TUpdateFile>());
    return *FItems.back();
}

const TUpdateFile* TUpdateFileList::Find(std::string_view name) const {
    // Returns the first match, so a duplicate name later in the list is never found.
    for (const auto& item : FItems)
        if (SameText(item->FileName, name))
            return item.get();
    return nullptr;
}

} // namespace vorax
