#include "forms/project_checker.h"

#include "base/text.h"
#include "forms/detached_frame.h"
#include "forms/form_tree.h"
#include "model/template_data.h"

namespace vorax {

TProjectChecker::TProjectChecker(TTemplateData& data) : FData(data) {
    const bool fresh = TreeSetFresh(data);
    for (const auto& form : data.Forms) {
        const TTemplateDataSet* entry = FormDataSet(data, *form);
        TFrameItem& item = FItems.Add(MakeFrameItem(data, *form));
        if (FormTypeHasFrame(form->FormType) && UpperAscii(form->FormType) != Gbk("大文本"))
            FFrames[&item] = std::make_unique<TDetachedFrame>(data, *form, entry, item);
        SyncTreeVisibility(data, *form, fresh);
    }
}

TProjectChecker::~TProjectChecker() = default;

TRecordFrame* TProjectChecker::RecordFrame(const TFrameItem& item) {
    auto found = FFrames.find(&item);
    return found == FFrames.end() ? nullptr : found->second.get();
}

} // namespace vorax
