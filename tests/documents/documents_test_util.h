#pragma once

#include "documents/attach_page_inputs.h"
#include "model/template_data.h"
#include "support/test_env.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vorax::test {

// A private, writable copy of the sample project with its attachment index read into the model.
class TSampleWork {
public:
    TSampleWork();

    TTemplateData& Data() const { return (*FAwards)[0]; }
    TTemplateAWards& Awards() const { return *FAwards; }
    std::filesystem::path Work() const { return FFolder.Path() / "work"; }
    std::filesystem::path TemplateFolder() const { return Work() / "3"; }
    std::filesystem::path AttachmentFolder() const { return TemplateFolder() / "attachment"; }
    std::filesystem::path IndexFile() const { return TemplateFolder() / "AttachmentData.xml"; }
    std::filesystem::path Scratch() const { return FFolder.Path(); }
    // The inputs of a local-mode page on this copy.
    TAttachPageInputs LocalInputs() const;

private:
    TTempFolder FFolder;
    std::unique_ptr<TTemplateAWards> FAwards;
};

// Writes `bytes` to `folder`/`name` and returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& folder, const std::string& name, const std::string& bytes);
// A small valid PDF of `size` bytes (or a little more when `size` is tiny).
std::string PdfBytes(std::size_t size = 600);
// The GUIDs of a type's files in the model, in order.
std::vector<std::string> GuidsOf(const TTemplateData& data, const char* attachNameUtf8);

} // namespace vorax::test
