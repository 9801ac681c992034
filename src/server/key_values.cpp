/*
 * Looks up name=value items by name, ignoring ASCII case; the first match wins and an item without
 * '=' is skipped. Load replaces any earlier lines.
 */
#include "server/key_values.h"

#include "base/text.h"

namespace vorax {

std::string ValueOfName(const std::vector<std::string>& items, std::string_view name) {
    for (const auto& item : items) {
        const auto equals = item.find('=');
        if (equals != std::string::npos && SameText(std::string_view(item).substr(0, equals), name))
            return item.substr(equals + 1);
    }
    return {};
}

void TKeyValues::Load(std::string_view text) {
    FLines = SplitLines(text);
}

} // namespace vorax
