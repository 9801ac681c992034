#pragma once

#include "server/key_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// An answer of items separated by ";" or by runs of control characters. Blanks are turned into "/"
// before splitting so that they do not split values; a value that held blanks comes back with "/".
// An item that starts with a double quote runs to its closing quote and may hold separators.
class TKeyValuesFH {
public:
    void Load(std::string_view text);
    std::string Value(std::string_view name) const { return ValueOfName(FItems, name); }
    // Empty past the end.
    std::string Item(int index) const;
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<std::string> FItems;
};

} // namespace vorax
