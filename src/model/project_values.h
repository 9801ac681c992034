#pragma once

#include <string>
#include <string_view>

namespace vorax {

struct TTemplateData;

// The current value of `field` in the first table, in template order, that has such a column; empty
// when that table holds no record or the value is null.
std::string FirstValueOf(const TTemplateData& data, std::string_view field);

} // namespace vorax
