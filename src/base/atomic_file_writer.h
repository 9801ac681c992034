#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace vorax {

// Writes a file under a short temporary name beside its target (so a target name of any legal
// length fits) and renames it over the target on Commit: the target is either the old file or the
// whole new one. The temporary name is created exclusively, so no existing file is ever touched;
// uncommitted output is removed when the writer dies. Throws TFileError.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const std::filesystem::path& target);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    // Appends at the end of what was written so far.
    void Write(std::string_view bytes);
    // Writes at `offset`, past or over what was written; later appends follow the furthest byte.
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    // Appends the rest of `file` from `offset` on, handing each block read to `seen` as well (a digest
    // taken in the same pass); returns the number of bytes copied.
    long long CopyFrom(const std::filesystem::path& file, long long offset,
                       const std::function<void(std::string_view)>& seen = {});
    // A stream appending to the file, for writers that produce a stream; flushed by Commit.
    std::ostream& Stream();
    // `durable` syncs the data to disk before the rename (packages, downloads); scratch files skip it.
    void Commit(bool durable = true);
    // Removes the temporary file; the target stays as it was. Safe to call more than once.
    void Rollback() noexcept;

private:
    class TStreamBuffer;
    std::filesystem::path FTarget;
    std::string FTemp;
    int FFd = -1;
    std::uint64_t FEnd = 0;
    std::unique_ptr<TStreamBuffer> FBuffer;
    std::unique_ptr<std::ostream> FStream;
};

} // namespace vorax
