#pragma once

#include <filesystem>
#include <string>

namespace vorax::cli {

// Why nothing can be written into `folder` (an existing folder), or empty when a file can be made there.
std::string CannotWriteInto(const std::filesystem::path& folder);

// The folder a command writes into, made when missing. Unless kept, the folders it made are removed
// again when it goes, so that a failed command leaves no empty folder behind.
class TOutputFolder {
public:
    explicit TOutputFolder(std::filesystem::path folder);
    ~TOutputFolder();
    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // Why the folder cannot be written, or empty.
    const std::string& Error() const { return FError; }
    void Keep() { FMadeTop.clear(); }

private:
    std::filesystem::path FPath;
    std::filesystem::path FMadeTop;
    std::string FError;
};

} // namespace vorax::cli
