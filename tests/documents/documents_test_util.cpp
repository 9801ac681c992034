/*
 * Builds the shared test workspace by copying the sample award project recursively into a
 * temporary folder and making every copied entry owner-writable. It then loads the copy as exactly
 * one template and reads its attachment index into the model. Free helpers write files, build
 * minimal PDFs of a chosen size and list a type's file GUIDs from the model.
 */
#include "documents/documents_test_util.h"

#include "base/files.h"
#include "base/text.h"
#include "documents/attachment_index.h"
#include "model/analyze_template_data.h"
#include "model/save_template_data.h"

#include <gtest/gtest.h>

namespace vorax::test {

namespace fs = std::filesystem;

TSampleWork::TSampleWork() {
    fs::copy(SharedSamples() / "award3" / "project", Work(), fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(Work()))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    FAwards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(Work()), Work(), "");
    // ADD_FAILURE records a non-fatal failure. Returning at that point skips reading the index of
    // a project that did not load.
    if (!FAwards || FAwards->Count() != 1) {
        ADD_FAILURE() << "the sample project did not load";
        return;
    }
    ReadAttachmentIndex(Data());
}

TAttachPageInputs TSampleWork::LocalInputs() const {
    TAttachPageInputs inputs;
    inputs.TemplateData = &Data();
    inputs.WorkFolder = Work();
    inputs.LocalMode = true;
    return inputs;
}

fs::path WriteFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    const fs::path file = folder / name;
    WriteFileAtomic(file, bytes);
    return file;
}

std::string PdfBytes(std::size_t size) {
    std::string bytes = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                        "3 0 obj << /Type /Page /Parent 2 0 R >> endobj\n";
    const std::string tail = "%%EOF\n";
    // The result is header + "%" + pad spaces + "\n" + the 6-byte tail. With an N-byte header, pad
    // = size - N - 8, so the length is exactly size. When size is not above N + 8, pad is 0 and
    // the result is N + 8 bytes.
    const std::size_t pad = size > bytes.size() + tail.size() + 2 ? size - bytes.size() - tail.size() - 2 : 0;
    return bytes + "%" + std::string(pad, ' ') + "\n" + tail;
}

std::vector<std::string> GuidsOf(const TTemplateData& data, const char* attachNameUtf8) {
    std::vector<std::string> guids;
    // Type names are stored in GBK, so the UTF-8 name is converted before the look-up. An unknown
    // type gives an empty list.
    if (const TAttachFiles* group = data.AttachFileLists.FindByAttachName(Gbk(attachNameUtf8)))
        for (const auto& file : *group)
            guids.push_back(file->FileGuid);
    return guids;
}

} // namespace vorax::test
