/*
 * Holds the rules for adding one attachment file, kept apart from the dialog's widgets. An Open
 * call sets the mode and, except in description mode, the project data. TakePickedFile records the
 * chosen file under a fresh GUID save name. Confirm then runs its checks in a fixed order (boxes,
 * file use, readability, extension, content, size, count) and copies the file into the attachment
 * folder, hashing it on the way. Each refusal shows a message box and returns false, and the
 * caller reads FResult only after a true answer.
 */
#include "documents/attach_intake.h"

#include "base/atomic_file_writer.h"
#include "base/crypto.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "documents/attach_page_inputs.h"
#include "documents/intake_rules.h"
#include "model/template_data.h"
#include "server/up_and_load.h"

namespace vorax {

namespace {

// Fixed-type mode accepts only these extensions, whatever the project's type list holds.
constexpr const char* kFixedTypes = "pdf,jpg";

} // namespace

// Always returns false, so each check can return the refusal directly as its own result.
bool TAttachIntake::Refuse(const std::string& gbkText) const {
    ShowMessageBox(FContext.Ui(), gbkText, Gbk("提示"));
    return false;
}

// FData is not owned and must outlive the intake, because CheckLimits and CopyIntoProject
// dereference it.
void TAttachIntake::OpenForTypes(TTemplateData& data) {
    FMode = TIntakeMode::Types;
    FData = &data;
}

// The label becomes the attachment name, and sizeLimitKB takes the place of a per-type limit in
// CheckLimits.
void TAttachIntake::OpenForFixedType(const std::string& label, TTemplateData& data, int sizeLimitKB) {
    FMode = TIntakeMode::FixedType;
    FData = &data;
    FFixedSizeLimit = sizeLimitKB;
    FResult.AttachName = label;
}

// Sets no FData, so only ConfirmDescription, which never touches FData, suits this mode.
void TAttachIntake::OpenForDescription(const std::string& typeName, const std::string& fileName,
                                       const std::string& description) {
    FMode = TIntakeMode::Description;
    FResult.AttachName = typeName;
    FResult.FileName = fileName;
    FResult.Memo = description;
}

// Looks the type up by its trimmed name, and answers nothing when no data is set or no type
// matches.
std::optional<std::string> TAttachIntake::AllowedTypes(const std::string& typeName) const {
    if (FMode == TIntakeMode::FixedType)
        return std::string(kFixedTypes);
    const TAttachInfo* info = FData ? FData->AttachInfos.Find(Trim(typeName)) : nullptr;
    if (!info)
        return std::nullopt;
    return info->FileType;
}

// The digest is cleared so that one from an earlier pick cannot survive; CopyIntoProject fills it.
// Example: a.pdf gets the save name GUID + ".pdf", while a name without an extension gets the bare
// GUID.
void TAttachIntake::TakePickedFile(const std::filesystem::path& file, const std::string& typeName) {
    FResult.FilePath = file;
    FResult.MD5.clear();
    FResult.FileGuid = NewGuidText();
    FResult.FileName = PathToGbk(file.filename());
    const std::string extension = ExtensionOf(FResult.FileName);
    FResult.FileSaveName = FResult.FileGuid + (extension.empty() ? "" : "." + extension);
    FResult.AttachName = typeName;
}

bool TAttachIntake::Confirm(const std::string& fileNameBox, const std::string& typeName,
                            const std::string& description) {
    if (Trim(fileNameBox).empty())
        return RefuseUtf8("文件名不能为空，请加载指定附件！");
    // The limit counts GBK bytes, so 100 bytes is the 50 two-byte characters named in the message.
    if (description.size() > kMaxDescriptionBytes)
        return RefuseUtf8("文件内容不能超过50个汉字！");
    if (Trim(typeName).empty())
        return RefuseUtf8("附件类型不能为空，请选择指定的附件类型！");
    if (Trim(description).empty())
        return RefuseUtf8("文件内容不能为空，请填写文件内容！");
    if (!CheckFile(typeName))
        return false;
    // The trimmed type name is stored, so later lookups by AttachName match the type list.
    FResult.AttachName = Trim(typeName);
    FResult.Memo = description;
    return CopyIntoProject();
}

// Unlike Confirm, emptiness is tested before length here, and no file is copied.
bool TAttachIntake::ConfirmDescription(const std::string& description) {
    if (Trim(description).empty())
        return RefuseUtf8("文件内容不能为空，请填写文件内容！");
    if (description.size() > kMaxDescriptionBytes)
        return RefuseUtf8("文件内容不能超过50个汉字！");
    FResult.Memo = description;
    return true;
}

// The in-use test runs only for names whose upper-cased form ends in PDF. An unknown type gives an
// empty allowed list to ExtensionAllowed. The size read through error_code turns a missing file
// into a refusal rather than an exception.
bool TAttachIntake::CheckFile(const std::string& typeName) {
    const std::string& name = FResult.FileName;
    if (EndsWith(UpperAscii(name), "PDF") && IsFileInUse(FResult.FilePath))
        return Refuse(name + Gbk("文件正在使用，请先关闭！"));
    std::error_code error;
    const auto bytes = std::filesystem::file_size(FResult.FilePath, error);
    if (error)
        return Refuse(name + Gbk("无法读取，请确认文件存在后重新选择！"));
    const std::string allowed = AllowedTypes(typeName).value_or("");
    if (!ExtensionAllowed(name, allowed))
        return Refuse(Gbk("该类型附件只能上传以下格式的文件：") + allowed + Gbk("，请重新选择！"));
    if (const std::string mismatch = ContentMismatch(FResult.FilePath, name); !mismatch.empty())
        return Refuse(mismatch);
    return CheckLimits(typeName, static_cast<long long>(bytes));
}

// Fixed-type mode uses FFixedSizeLimit and has no count limit, while type mode uses the type's
// FileSize and MaxNum. The size is enforced only while SizeLimitFlag is "N". Example: with a limit
// of 2048 and a file SizeInKB rates at 3072, the file is refused.
bool TAttachIntake::CheckLimits(const std::string& typeName, long long bytes) {
    long long sizeLimit = FFixedSizeLimit;
    const TAttachInfo* info = nullptr;
    if (FMode == TIntakeMode::Types) {
        info = FData->AttachInfos.Find(Trim(typeName));
        if (!info)
            return RefuseUtf8("附件类型不能为空，请选择指定的附件类型！");
        sizeLimit = info->FileSize;
    }
    if (SizeInKB(bytes) > sizeLimit && SizeLimitFlag == "N")
        return RefuseUtf8("上传文件超出规定大小！");
    if (!info)
        return true;
    // A type with no group yet counts as 0 files. With MaxNum 3 and 3 files already listed, 3 >= 3
    // refuses the file.
    int count = 0;
    for (const auto& group : FData->AttachFileLists)
        if (group->AttachName == Trim(typeName)) {
            count = group->Count();
            break;
        }
    if (count >= info->MaxNum)
        return RefuseUtf8("该类型附件数量已达上限，不能再增加！");
    return true;
}

// A save name that AttachedCopyPath rejects is thrown and then reported like any failed copy.
// create_directory makes only the last folder level, so the folders above it must already exist.
bool TAttachIntake::CopyIntoProject() {
    const std::optional<std::filesystem::path> target = AttachedCopyPath(*FData, FResult.FileSaveName);
    try {
        if (!target)
            throw TFileError("save name is not a plain file name");
        std::filesystem::create_directory(target->parent_path());
        TAtomicFileWriter copy(*target);
        TMd5 digest;
        // One read serves the copy and its digest.
        copy.CopyFrom(FResult.FilePath, 0, [&digest](std::string_view block) { digest.Update(block); });
        // Not synced: the copy lives in the private work folder, which no later session reads. What has to
        // survive a crash is made from it afterwards and synced then (the package, the index); until then
        // the user's own file is still there to add again.
        copy.Commit(false);
        // The digest is stored only after the commit, so a failed copy leaves MD5 empty.
        FResult.MD5 = digest.HexDigest();
        return true;
    } catch (const std::exception&) {
        return Refuse(Gbk("增加附件") + FResult.FileName + Gbk("失败!") + Gbk("\n无法把文件复制到项目的附件文件夹：") +
                      PathToGbk(AttachmentFolder(*FData)) + Gbk("\n请检查磁盘空间和该文件夹的写入权限后重试。"));
    }
}

} // namespace vorax
