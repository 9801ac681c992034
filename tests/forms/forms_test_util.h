#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/template_data.h"
#include "support/test_env.h"

namespace vorax::test {

// Loads the project file of `folder` (a template or a filled project) with its template and data.
std::unique_ptr<TTemplateAWards> LoadSampleProject(const std::filesystem::path& folder);
// The record set a form edits, opened and on its first record; nullptr when the form has no table.
TMemDataSet* FormRecordSet(const TTemplateData& data, const TTemplateForm& form);

// A record set with text fields of these names (GBK), open and empty.
std::unique_ptr<TMemDataSet> TextRecordSet(std::initializer_list<const char*> fields, int size = 200);

} // namespace vorax::test
