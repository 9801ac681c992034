#pragma once

#include "base/atomic_file_writer.h"
#include "base/zip_archive.h"

#include <filesystem>
#include <string>

namespace vorax {

// A data package read as the plain archive it holds: the enciphered head is deciphered once into
// memory and the rest is read from the package in place, so no plain copy is written.
class TPackageInput : public TArchiveInput {
public:
    // Throws TFileError when the package is missing, empty or cannot be deciphered.
    explicit TPackageInput(const std::filesystem::path& package);
    ~TPackageInput() override;
    TPackageInput(const TPackageInput&) = delete;
    TPackageInput& operator=(const TPackageInput&) = delete;

    std::uint64_t Size() const override { return FSize; }
    std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override;

private:
    std::filesystem::path FPackage;
    int FFd = -1;
    std::string FHead;
    std::uint64_t FSize = 0;
};

// An archive written straight into a data package: the head is kept in memory and enciphered on
// Commit, everything after it goes to the package's temporary file at once. The package is
// replaced only by a complete new one.
class TPackageOutput : public TArchiveOutput {
public:
    explicit TPackageOutput(const std::filesystem::path& package);

    void WriteAt(std::uint64_t offset, std::string_view bytes) override;
    void Commit(std::uint64_t size) override;
    void Rollback() noexcept override { FOut.Rollback(); }

private:
    TAtomicFileWriter FOut;
    std::string FHead;
};

} // namespace vorax
