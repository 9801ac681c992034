#pragma once

#include <filesystem>

namespace vorax {

// A lock on a data folder, held while the process lives: servers share it, seeding needs it alone,
// so that a folder a server is serving is never seeded afresh under it.
class TDataFolderLock {
public:
    enum TKind { Serving, Seeding };
    // Throws std::runtime_error when the folder is locked the other way.
    TDataFolderLock(const std::filesystem::path& folder, TKind kind);
    ~TDataFolderLock();
    TDataFolderLock(const TDataFolderLock&) = delete;
    TDataFolderLock& operator=(const TDataFolderLock&) = delete;

private:
    int FFd = -1;
};

} // namespace vorax
