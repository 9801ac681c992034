/*
 * Finds the attachment index, ignoring case, in the project folder's award-name subfolder. It
 * reads the files into a scratch list, then spreads them into the model's per-type groups.
 */
#include "documents/attachment_index.h"

#include "base/files.h"
#include "model/analyze_template_attachment.h"
#include "model/template_data.h"

namespace vorax {

void ReadAttachmentIndex(TTemplateData& data) {
    const auto folder = GbkPath(data.ProjectFolder) / GbkPath(data.Info.AwardName);
    const auto index = FindIgnoringCase(folder, "AttachmentData.xml");
    if (!index)
        return;
    TAttachFiles scratch;
    TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(*index), data.AttachInfos, scratch);
    TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, data.AttachFileLists, data.AttachInfos);
}

} // namespace vorax
