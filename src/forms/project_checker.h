#pragma once

#include <map>
#include <memory>

#include "forms/project_check.h"
#include "model/frame_item.h"

namespace vorax {

class TDetachedFrame;

// A project checked without being shown: the frame items and record frames the editor would make for
// every form, without widgets.
class TProjectChecker : public TProjectCheckHost {
public:
    explicit TProjectChecker(TTemplateData& data);
    ~TProjectChecker() override;

    TProjectCheckResult Check() { return CheckProject(FData, FItems, *this); }
    const TFrameItems& Items() const { return FItems; }

    TRecordFrame* RecordFrame(const TFrameItem& item) override;
    void FireCheckBefore() override {}
    void FireCheckAfter() override {}
    std::string Hint() const override { return {}; }

private:
    TTemplateData& FData;
    TFrameItems FItems;
    std::map<const TFrameItem*, std::unique_ptr<TDetachedFrame>> FFrames;
};

} // namespace vorax
