#pragma once

#include <cstddef>
#include <cstdint>

namespace vorax {

// What one package and the template and project files in it may hold at most. Each is far above
// any real template or project; beyond it a file is refused, with a message that names the file
// and the limit, before it can take the memory or the disk it asks for.

// All files of one archive together, after unpacking.
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{512} << 20;
// One template or project XML file, after unpacking.
inline constexpr std::size_t kMaxXmlFileBytes = std::size_t{128} << 20;
// Elements in one template or project XML file.
inline constexpr std::size_t kMaxXmlElements = 1'000'000;
// Forms in one DataControl.xml, code tables in one CodeData.xml.
inline constexpr std::size_t kMaxFormsPerFile = 5'000;
inline constexpr std::size_t kMaxCodeTablesPerFile = 10'000;
// Controls on one form of DataControl.xml.
inline constexpr std::size_t kMaxControlsPerForm = 20'000;
// Rows of one code table of CodeData.xml.
inline constexpr std::size_t kMaxRowsPerCodeTable = 200'000;

} // namespace vorax
