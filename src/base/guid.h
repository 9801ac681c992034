#pragma once

#include <cstdint>
#include <string>

namespace vorax {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case, from the kernel's random source.
std::string NewGuidText();
// Uniform in [low, high); from the kernel's random source.
std::int64_t RandomInRange(std::int64_t low, std::int64_t high);

} // namespace vorax
