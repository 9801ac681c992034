#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "forms/xm_edit_inputs.h"

namespace vorax {

// The file a record's material intake chose: where it lies, its name and identifier, its description and
// the attachment sort it goes up under (the first character of the form's TipText).
struct TMaterialFile {
    std::filesystem::path FilePath;
    std::string FileName;
    std::string FileGuid;
    std::string Description;
    std::string AttachSort;
};

// The address a record's material file goes up to; file name and description are sent as UTF-8,
// percent-encoded.
std::string MaterialUploadUrl(const TXmEditInputs& inputs, const TMaterialFile& file, int sortValue);
// Uploads the file; "1" on success (also "-5" in the department's edit mode), after saying so. An
// exception shows "附件上传出现错误！" and gives "-1".
std::string UploadMaterial(const TXmEditInputs& inputs, const TMaterialFile& file, int sortValue);
// Deletes the server copy of a record's material file; true when the server did or had nothing to do.
// Local mode makes no request.
bool DeleteServerMaterial(const TXmEditInputs& inputs, const std::string& fileGuid);
// The file to preview for a record: in local mode the copy in the attachment folder, else a fresh
// download beside the work folder. Nothing after telling the user why.
std::optional<std::filesystem::path> FetchMaterialPreview(const TXmEditInputs& inputs, const std::string& fileGuid,
                                                          const std::string& fileName);

} // namespace vorax
