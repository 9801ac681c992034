#pragma once

#include <map>
#include <memory>

#include "forms/project_check.h"
#include "model/frame_item.h"
#include "scripthost/editor_scripts.h"

namespace vorax {

class TDetachedFrame;

// A project checked without being shown: the frame items and record frames the editor would make for
// every form, without widgets, and the template's editor scripts on the project's record sets.
class TProjectChecker : public TProjectCheckHost {
public:
    // `names` holds the project's values behind the script variables (ask number, year, unit code).
    TProjectChecker(TTemplateData& data, TScriptNames names = {});
    ~TProjectChecker() override;

    TProjectCheckResult Check() { return CheckProject(FData, FItems, *this); }
    const TFrameItems& Items() const { return FItems; }

    TRecordFrame* RecordFrame(const TFrameItem& item) override;
    void FireCheckBefore() override { FScripts.Fire("OnCheckBefore"); }
    void FireCheckAfter() override { FScripts.Fire("OnCheckAfter"); }
    std::string Hint() const override { return static_cast<const TEditorObject&>(*FScripts.EditorRef()).Hint; }

private:
    TTemplateData& FData;
    TScriptEngine FEngine;
    TEditorScripts FScripts;
    TFrameItems FItems;
    std::map<const TFrameItem*, std::unique_ptr<TDetachedFrame>> FFrames;
};

} // namespace vorax
