#pragma once

#include <filesystem>

namespace vorax {

// The copies a user browses: fresh names (a random number + ".Pdf") in a folder of their own that only
// this user can read, removed with everything in it when the owner goes.
class TBrowseCopies {
public:
    TBrowseCopies() = default;
    ~TBrowseCopies();
    TBrowseCopies(const TBrowseCopies&) = delete;
    TBrowseCopies& operator=(const TBrowseCopies&) = delete;

    // A name no file has yet; the folder is made on first use. Throws TFileError when it cannot be made.
    std::filesystem::path NewCopyPath();
    const std::filesystem::path& Folder() const { return FFolder; }

private:
    std::filesystem::path FFolder;
};

} // namespace vorax
