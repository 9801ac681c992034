/*
 * Applies attachment changes to the project's file lists, going to the server first when not in
 * local mode. Adding uploads the file (server mode only) and then appends it to its type's group
 * with the next ID. Deleting asks the server, then removes the entry and shifts the later IDs
 * down. Moving swaps two entries and renumbers the whole group from 1. A description edit changes
 * only the memo.
 */
#include "documents/attachment_actions.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/intake_rules.h"
#include "model/template_data.h"
#include "server/diagnostic_log.h"
#include "server/endpoints.h"
#include "server/net_url_jk.h"
#include "server/up_and_load.h"

#include <algorithm>

namespace vorax {

// Totals the entries over every type group.
int TAttachmentActions::FileCount() const {
    int count = 0;
    for (const auto& group : Data().AttachFileLists)
        count += group->Count();
    return count;
}

// Returns the largest ID among the group's files of that type, plus one, or 1 when there is no
// group or no match. Example: IDs 1, 2 and 5 give 6.
int TAttachmentActions::NextID(const std::string& attachName) const {
    int largest = 0;
    if (const TAttachFiles* group = Data().AttachFileLists.FindByAttachName(attachName))
        for (const auto& file : *group)
            if (file->AttachName == attachName)
                largest = std::max(largest, file->ID);
    return largest + 1;
}

// In server mode the entry is added only after the upload is accepted, so a failed upload leaves
// the model unchanged.
bool TAttachmentActions::AddAttachment(const TIntakeResult& intake) {
    if (!FIn.LocalMode && !Upload(intake))
        return false;
    AddToModel(intake);
    return true;
}

bool TAttachmentActions::Upload(const TIntakeResult& intake) {
    // The type may be missing, in which case rwsort goes out empty.
    const TAttachInfo* info = Data().AttachInfos.Find(intake.AttachName);
    try {
        // file_size without an error_code throws on an unreadable file; the catch below turns that
        // into the upload-error message.
        TQuery query{{"xmguid", FIn.XMGUID},
                     {"rwguid", FIn.RWGUID},
                     {"xmpass", FIn.XMCheckCode},
                     {"rwsort", info ? info->AttachID : std::string()},
                     {"scguid", intake.FileGuid},
                     {"md5", FileMD5(intake.FilePath)},
                     {"filetype", ExtensionOf(intake.FileName)},
                     {"filesize", std::to_string(std::filesystem::file_size(intake.FilePath))}};
        if (SendsIsEdit(FIn.IsTJEdit))
            query.emplace_back("isedit", FIn.IsTJEdit);
        // The name and the memo go out percent-encoded UTF-8. fid is the ID that AddToModel will
        // give the entry, computed the same way.
        query.emplace_back("filename", PercentEncode(Utf8(intake.FileName)));
        query.emplace_back("fid", std::to_string(NextID(intake.AttachName)));
        query.emplace_back("fileds", PercentEncode(Utf8(intake.Memo)));
        TUpAndLoad transfer(FIn.Context);
        transfer.QuietFlag = FIn.Status.sbrecommit;
        transfer.BaseURL = FIn.BaseURL;
        const std::string answer = transfer.UploadFile(ComposeUrl(FIn.BaseURL, TEndpoint::UploadAttach, query),
                                                       intake.FilePath, TUploadKind::Attachment);
        WriteLog(Gbk("上传附件文件结果：") + answer);
        // Only "1", or "-5" while sbrecommit is "Y", counts as success; any other answer returns
        // false with no message from here.
        if (answer != "1" && !(answer == "-5" && FIn.Status.sbrecommit == "Y"))
            return false;
        ShowMessageBox(FIn.Context.Ui(), Gbk("附件上传成功！"), Gbk("提示："));
        return true;
    } catch (const std::exception&) {
        ShowMessageBox(FIn.Context.Ui(), Gbk("附件上传出现错误！"), Gbk("提示："));
        return false;
    }
}

// Creates the group on first use. The size is stored in KB, or 0 when it cannot be read. The
// digest from the intake is reused, is computed afresh when empty, and is skipped when the size
// read failed.
void TAttachmentActions::AddToModel(const TIntakeResult& intake) {
    TAttachFiles* group = Data().AttachFileLists.FindByAttachName(intake.AttachName);
    if (!group)
        group = &Data().AttachFileLists.AddNew();
    // Computed before the new entry is appended, so that entry does not count toward the maximum.
    const int id = NextID(intake.AttachName);
    TAttachFile& file = group->AddNew();
    file.ID = id;
    file.FileName = intake.FileName;
    file.FileType = UpperAscii(ExtensionOf(intake.FileName));
    std::error_code error;
    const auto bytes = std::filesystem::file_size(intake.FilePath, error);
    file.FileSize = error ? 0 : static_cast<int>(SizeInKB(static_cast<long long>(bytes)));
    file.LastTime = FIn.Context.Now();
    file.Memo = intake.Memo;
    file.FilePath = PathToGbk(intake.FilePath);
    file.AttachName = intake.AttachName;
    file.FileSaveName = intake.FileSaveName;
    file.FileGuid = intake.FileGuid;
    if (!error)
        file.MD5 = intake.MD5.empty() ? FileMD5(intake.FilePath) : intake.MD5;
    if (const TAttachInfo* info = Data().AttachInfos.Find(intake.AttachName)) {
        file.AttachTypeGuid = info->AttachTypeGuid;
        file.AttachID = info->AttachID;
    }
    // A new group takes its AttachID and name from its first file.
    if (group->AttachID.empty()) {
        group->AttachID = file.AttachID;
        group->AttachName = file.AttachName;
    }
}

// Local mode only edits the model. Server mode removes locally only after the server answers.
bool TAttachmentActions::Delete(const std::string& attachId, const std::string& fileGuid) {
    if (FIn.LocalMode)
        return RemoveLocally(attachId, fileGuid);
    TFormFields fields{
        {"xmguid", FIn.XMGUID}, {"scguid", fileGuid}, {"xmpass", FIn.XMCheckCode}, {"rwguid", FIn.RWGUID}};
    if (SendsIsEdit(FIn.IsTJEdit))
        fields.emplace_back("isedit", FIn.IsTJEdit);
    const std::string answer =
        TNetUrlJK(FIn.Context)
            .PostUrlForm(ComposeUrl(FIn.BaseURL, TEndpoint::DeleteAttach), fields, TPostKind::DeleteAttach);
    // "-7": the server no longer has the file, so the local entry goes as well.
    return (answer == "1" || answer == "-7") && RemoveLocally(attachId, fileGuid);
}

// Finds the group by trimmed AttachID and the file by GUID. Later IDs shift down one at a time.
// Example: removing ID 2 from 1, 2, 3, 4 makes 3 into 2 and 4 into 3, then stops at the missing 5.
bool TAttachmentActions::RemoveLocally(const std::string& attachId, const std::string& fileGuid) {
    TAttachFiles* group = Data().AttachFileLists.FindByAttachID(Trim(attachId));
    TAttachFile* file = group ? group->FindByFileGuid(fileGuid) : nullptr;
    if (!file)
        return false;
    const int removedId = file->ID;
    const std::string removedType = file->AttachID;
    group->Remove(file);
    for (int k = removedId;; ++k) {
        // IDs are looked up as strings, so k + 1 is converted first.
        TAttachFile* next = group->FindByAttachIDAndID(removedType, std::to_string(k + 1));
        if (!next)
            break;
        next->ID = k;
    }
    return true;
}

// Matches the GUID ignoring case, keeping the last match. A negative delta moves the entry up. A
// target outside the group returns false with no change.
bool TAttachmentActions::Move(const std::string& attachName, const std::string& fileGuid, int delta) {
    TAttachFiles* group = Data().AttachFileLists.FindByAttachName(attachName);
    if (!group)
        return false;
    int at = -1;
    for (int i = 0; i < group->Count(); ++i)
        if (SameText((*group)[i].FileGuid, fileGuid))
            at = i;
    const int other = at + delta;
    if (at < 0 || other < 0 || other >= group->Count())
        return false;
    std::swap((*group)[at], (*group)[other]);
    // After the swap every ID is rewritten to its position + 1. Example: moving the entry at index
    // 2 by -1 swaps it with index 1, and the order then reads IDs 1, 2, 3.
    for (int i = 0; i < group->Count(); ++i)
        (*group)[i].ID = i + 1;
    return true;
}

// Stores the memo as given. The length and emptiness rules are applied in
// TAttachIntake::ConfirmDescription, not here.
bool TAttachmentActions::SetDescription(const std::string& attachId, const std::string& fileGuid,
                                        const std::string& memo) {
    TAttachFiles* group = Data().AttachFileLists.FindByAttachID(Trim(attachId));
    TAttachFile* file = group ? group->FindByFileGuid(fileGuid) : nullptr;
    if (!file)
        return false;
    file->Memo = memo;
    return true;
}

} // namespace vorax
