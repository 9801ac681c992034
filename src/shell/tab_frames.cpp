/*
 * Keeps the tab records in a vector of unique pointers, so each record's address stays fixed while
 * others are added or removed. Lookups go by index, by sheet or by record pointer.
 */
#include "shell/tab_frames.h"

#include <algorithm>

namespace vorax::shell {

TTabFrame* TTabFrames::Item(int index) const {
    // Any out-of-range index, negative ones included, gives nullptr.
    return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)].get() : nullptr;
}

TTabFrame* TTabFrames::FindBySheet(const QWidget* sheet) const {
    for (const auto& item : FItems)
        if (item->Sheet == sheet)
            return item.get();
    return nullptr;
}

int TTabFrames::IndexOf(const TTabFrame* item) const {
    auto found = std::find_if(FItems.begin(), FItems.end(), [item](const auto& each) { return each.get() == item; });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

TTabFrame* TTabFrames::Add() {
    return FItems.emplace_back(std::make_unique<TTabFrame>()).get();
}

void TTabFrames::Remove(const TTabFrame* item) {
    // Destroys the matching record; a pointer that is not in the list changes nothing.
    std::erase_if(FItems, [item](const auto& each) { return each.get() == item; });
}

} // namespace vorax::shell
