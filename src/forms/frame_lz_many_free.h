#pragma once

#include "forms/frame_kinds.h"
#include "forms/paper_list.h"

namespace vorax {

class TPaperTypeFilter;

// "论著多行": a publication list. Records carry a type (lw_type) and a running number (lw_id); with the type
// filter on, the grid shows one type and new records get it.
class TFrameLZManyFree : public TFrameManyFree {
    Q_OBJECT
public:
    explicit TFrameLZManyFree(QWidget* parent = nullptr);

    TPaperList& Paper() { return FPaper; }
    // Shows only the records of `type` (the form's FieltType) and lets new records have it.
    void ApplyTypeFilter(const std::string& type);

    bool AppendRecord(const std::string& sortColumn) override;
    int ConfirmDelete() override;
    void RefreshFilter() override;

private:
    TPaperList FPaper;
    TPaperTypeFilter* FFilter;
};

} // namespace vorax
