#pragma once

#include <filesystem>
#include <string_view>

namespace vorax {

// Streams a file to a temporary name beside its target and renames it over the target on
// Commit, so the target is either the old file or the whole new one. Uncommitted output is
// removed when the writer dies. Throws TFileError.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const std::filesystem::path& target);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    // Copies the rest of `file` from `offset` on; returns the number of bytes copied.
    long long CopyFrom(const std::filesystem::path& file, long long offset);
    // `durable` syncs the data to disk before the rename (packages); scratch files skip it.
    void Commit(bool durable = true);

private:
    std::filesystem::path FTarget;
    std::string FTemp;
    int FFd = -1;
};

} // namespace vorax
