#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace vorax {

// An owning list in insertion order: removing an item or destroying the list destroys the items.
template <class T> class TOwningList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    T& Items(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    T& operator[](int index) const { return Items(index); }

    T& Add(std::unique_ptr<T> item) {
        FItems.push_back(std::move(item));
        return *FItems.back();
    }
    T& AddNew() { return Add(std::make_unique<T>()); }
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Remove(const T* item) {
        std::erase_if(FItems, [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    }
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // The first item whose key equals `key` with ASCII letters folded.
    template <class K> T* FindBy(std::string_view key, K T::*field) const {
        for (const auto& item : FItems)
            if (SameText((*item).*field, key))
                return item.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace vorax
