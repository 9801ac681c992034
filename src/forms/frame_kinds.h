#pragma once

#include "forms/fram_base.h"

namespace vorax {

// "单行自由": one record, edited on the panel alone.
class TFrameSingleFree : public TFramBase {
    Q_OBJECT
public:
    explicit TFrameSingleFree(QWidget* parent = nullptr);
    std::optional<int> ScrollRangeFor(int formHeight) const override;
};

// "多行自由": the record grid above the edit panel; keeps its current record across a save.
class TFrameManyFree : public TFramBase {
    Q_OBJECT
public:
    explicit TFrameManyFree(QWidget* parent = nullptr);
    std::optional<int> ScrollRangeFor(int formHeight) const override;
    TSavedPosition SavePosition(TSavedPosition value) override;
    void RestorePosition(TSavedPosition saved) override;
};

// "多行列表": the grid over the whole frame, its columns from the form's definitions.
class TFrameManyLine : public TFramBase {
    Q_OBJECT
public:
    explicit TFrameManyLine(QWidget* parent = nullptr);
};

// "帮助说明": texts and labels on the panel, bound to no data.
class TFrameHelp : public TFramBase {
    Q_OBJECT
public:
    explicit TFrameHelp(QWidget* parent = nullptr);
};

} // namespace vorax
