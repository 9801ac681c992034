/*
 * Holds one frame's layout and naming values, plus a list that owns the frames and finds them by
 * FrameKey with ASCII letter case folded. Find returns the first match in insertion order or null.
 * FrameTable is a plain pointer the item never deletes; it is null until set.
 */
#pragma once

#include <string>
#include <string_view>

#include "model/owning_list.h"

namespace vorax {

struct TTemplateTable;

struct TFrameItem {
    std::string FrameKey;
    std::string Caption;
    std::string ParentFormName;
    std::string FormName;
    std::string Caption2;
    int BL_MinRow = 0;
    int BL_MaxRow = 0;
    int BL_Sort = 0;
    std::string Memo;
    std::string TipText;
    std::string BookMark;
    std::string FormType;
    std::string AwardCode;
    std::string ISFormVisible;
    std::string FormTreeNodeType;
    TTemplateTable* FrameTable = nullptr;
};

class TFrameItems : public TOwningList<TFrameItem> {
public:
    TFrameItem* Find(std::string_view key) const { return FindBy(key, &TFrameItem::FrameKey); }
};

} // namespace vorax
