#include "forms/project_checker.h"

#include "base/text.h"
#include "forms/detached_frame.h"
#include "forms/form_tree.h"
#include "forms/script_constants.h"
#include "model/template_data.h"
#include "scripthost/script_names.h"

namespace vorax {

TProjectChecker::TProjectChecker(TTemplateData& data, TScriptNames names) : FData(data), FScripts(FEngine, data) {
    // Computed once before the loop and passed to every form's tree visibility.
    const bool fresh = TreeSetFresh(data);
    for (const auto& form : data.Forms) {
        const TTemplateDataSet* entry = FormDataSet(data, *form);
        TFrameItem& item = FItems.Add(MakeFrameItem(data, *form));
        if (FormTypeHasFrame(form->FormType) && UpperAscii(form->FormType) != Gbk("大文本"))
            FFrames[&item] = std::make_unique<TDetachedFrame>(data, *form, entry, item);
        SyncTreeVisibility(data, *form, fresh);
    }
    // The editor's own procedures, as every form's program holds them.
    RegisterScriptConstants(FEngine);
    // Takes only the objects and the award name and caption from the template; the caller's other
    // script names are kept.
    TScriptNames objects = FormScriptNames(data, nullptr, FEngine, true);
    names.Objects = std::move(objects.Objects);
    names.AwardName = objects.AwardName;
    names.AwardCaption = objects.AwardCaption;
    FScripts.AssembleScripts("", "", names);
}

TProjectChecker::~TProjectChecker() = default;

// Gives nullptr for big-text forms, forms without a frame and items not made here.
TRecordFrame* TProjectChecker::RecordFrame(const TFrameItem& item) {
    auto found = FFrames.find(&item);
    return found == FFrames.end() ? nullptr : found->second.get();
}

} // namespace vorax
