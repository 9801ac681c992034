#pragma once

#include "model/template_data.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vorax::cli {

// The loaded project as JSON in UTF-8. Records are printed for every table, or only for the
// table named `recordsOf` (ASCII case ignored) when it is not empty.
nlohmann::ordered_json ProjectJson(const TTemplateAWards& awards, const std::string& recordsOf);

} // namespace vorax::cli
