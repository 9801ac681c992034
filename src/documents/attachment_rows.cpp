/*
 * Flattens attachment groups into grid rows, numbering each group's files from 1 and ordering the
 * result by type name and position.
 */
#include "documents/attachment_rows.h"

#include <algorithm>

namespace vorax {

namespace {

// The count restarts for each group, so two files in one group become 1 and 2 and the next group
// starts again at 1.
void AppendGroup(const TAttachFiles& group, std::vector<TAttachFile>& rows) {
    int position = 0;
    for (const auto& file : group) {
        TAttachFile row = *file;
        row.ID = ++position;
        row.AttachTypeGuid.clear();
        row.MD5.clear();
        rows.push_back(std::move(row));
    }
}

} // namespace

std::vector<TAttachFile> AttachmentRows(const TAttachFileLists& lists, const std::optional<std::string>& attachId) {
    std::vector<TAttachFile> rows;
    for (const auto& group : lists) {
        if (!attachId) {
            AppendGroup(*group, rows);
        } else if (group->AttachID == *attachId) {
            AppendGroup(*group, rows);
            // Only the first group with the selected AttachID is taken.
            break;
        }
    }
    // When two groups share a type name, their rows interleave by ID; the stable sort keeps group
    // order for rows with an equal ID.
    std::stable_sort(rows.begin(), rows.end(), [](const TAttachFile& a, const TAttachFile& b) {
        return a.AttachName != b.AttachName ? a.AttachName < b.AttachName : a.ID < b.ID;
    });
    return rows;
}

} // namespace vorax
