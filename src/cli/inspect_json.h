#pragma once

#include "cli/json_writer.h"
#include "model/template_data.h"

namespace vorax::cli {

// Writes the keys "project" and "templates" of the loaded project into the open object, records
// of every table included. Texts are converted to UTF-8.
void WriteProjectJson(TJsonWriter& out, const TTemplateAWards& awards);
// One table as an object: name, caption, columns, record count and, when asked, its records.
void WriteTableJson(TJsonWriter& out, TTemplateTable& table, bool withRecords);

} // namespace vorax::cli
