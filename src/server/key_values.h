#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// The part after the first "=" of the first item whose part before it equals name ignoring ASCII
// case; empty when there is none.
std::string ValueOfName(const std::vector<std::string>& items, std::string_view name);

// An answer of lines "name=value", split at CR LF, LF or CR.
class TKeyValues {
public:
    void Load(std::string_view text);
    std::string Value(std::string_view name) const { return ValueOfName(FLines, name); }
    const std::vector<std::string>& Lines() const { return FLines; }

private:
    std::vector<std::string> FLines;
};

} // namespace vorax
