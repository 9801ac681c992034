/*
 * Runs the whole-project check: big-text forms must have their document, forms with a record frame
 * and a data set entry are checked through that frame, and the attachment counts follow. Each
 * finding becomes one part tied to its form or to nullptr. The template's OnCheckBefore script
 * runs after these parts and its Hint is added last, and OnCheckAfter fires only when everything
 * passed.
 */
#include "forms/project_check.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/data_check.h"
#include "forms/record_frame.h"
#include "model/frame_item.h"
#include "model/template_data.h"

namespace vorax {

namespace {

// Form findings end in LF CR, in that order.
const char* const kLineEnd = "\n\r";

bool IsBigText(const TFrameItem& item) {
    return UpperAscii(item.FormType) == Gbk("大文本");
}

// A form that cannot be found is shown to the user and also returned as a finding.
std::string CheckBigText(TUserInterface& ui, const TTemplateData& data, const TFrameItem& item) {
    const TTemplateForm* form = data.Forms.Find(item.FormName);
    if (!form) {
        // Reported as a finding as well: an empty result would let the project be submitted unchecked.
        const std::string message = item.Caption + Gbk("form提交时没有找到！");
        ui.MessageBox({.Text = message, .Caption = Gbk("错误"), .Icon = TMsgIcon::Error});
        return message + kLineEnd;
    }
    // Requires the document stored at the form's WordLocation.
    if (!data.BigTexts.Find(form->WordLocation))
        return item.Caption + Gbk("必须加入填写内容！") + kLineEnd;
    return {};
}

// With BL_MinRow 0 or less, T_ATTACHMENT and empty sets pass and other sets are checked. With a
// minimum above 0, an empty set gives "必须填写" and a filled one is checked, without the extra line
// end.
std::string CheckRecords(const TTemplateDataSet& entry, const TFrameItem& item, TRecordFrame& frame) {
    const bool hasRecords = !entry.RecordSet->IsEmpty();
    if (item.BL_MinRow <= 0) {
        if (item.FrameKey == "T_ATTACHMENT" || !hasRecords)
            return {};
        return frame.CheckForm(item.Caption) + kLineEnd;
    }
    return hasRecords ? frame.CheckForm(item.Caption) : item.Caption + Gbk("必须填写") + kLineEnd;
}

// Forms without a data set entry are not checked.
bool HasRecordSet(const TTemplateData& data, const TFrameItem& item) {
    const TTemplateDataSet* entry = data.DataSets.Find(item.FrameKey);
    return entry && entry->RecordSet;
}

} // namespace

std::string TProjectCheckResult::Text() const {
    std::string text;
    for (const TCheckPart& part : Parts)
        text += part.Text;
    return text;
}

// Empty text passes, as does text made of CR and LF only.
bool TProjectCheckResult::Passed() const {
    return Text().find_first_not_of("\r\n") == std::string::npos;
}

TProjectCheckResult CheckProject(TTemplateData& data, const TFrameItems& items, TProjectCheckHost& host) {
    TProjectCheckResult result;
    // Big text is tested first, so a big-text form never reaches the record-frame check.
    for (const auto& item : items) {
        if (IsBigText(*item))
            result.Parts.push_back({item.get(), CheckBigText(host.CheckPort(), data, *item)});
        else if (TRecordFrame* frame = host.RecordFrame(*item); frame && HasRecordSet(data, *item))
            result.Parts.push_back({item.get(), CheckRecords(*data.DataSets.Find(item->FrameKey), *item, *frame)});
    }
    // The attachment count check is always added, even when no form has records.
    result.Parts.push_back({nullptr, TDataCheck::CheckAttachmentCounts(data) + kLineEnd});
    // Fires after every form part is collected; a script adds findings by leaving text in Hint.
    host.FireCheckBefore();
    const std::string hint = host.Hint();
    if (!Trim(hint).empty())
        result.Parts.push_back({nullptr, hint});
    // OnCheckAfter fires only when the parts, the script's Hint included, hold nothing but line
    // breaks.
    if (result.Passed())
        host.FireCheckAfter();
    return result;
}

} // namespace vorax
