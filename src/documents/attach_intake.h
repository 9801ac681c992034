#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "base/editor_context.h"
#include "base/text.h"

namespace vorax {

struct TTemplateData;

enum class TIntakeMode { Types, FixedType, Description };

// What an accepted intake hands to its caller. Texts are GBK.
struct TIntakeResult {
    std::string AttachName;
    std::filesystem::path FilePath;
    std::string FileName;
    std::string FileGuid;
    std::string FileSaveName;
    std::string Memo;
    // MD5 of the bytes copied into the attachment folder.
    std::string MD5;
};

// The rules of the attachment intake without its widgets: which files a type takes, the checks of OK
// in their order, and the copy under a fresh GUID name. Failures are shown through the port.
class TAttachIntake {
public:
    static constexpr std::size_t kMaxDescriptionBytes = 100;

    explicit TAttachIntake(TEditorContext context = {}) : FContext(std::move(context)) {}

    void OpenForTypes(TTemplateData& data);
    void OpenForFixedType(const std::string& label, TTemplateData& data, int sizeLimitKB);
    void OpenForDescription(const std::string& typeName, const std::string& fileName, const std::string& description);

    // The project's sbnotuploadsize: "N" applies the size limits.
    std::string SizeLimitFlag = "N";

    TIntakeMode Mode() const { return FMode; }
    const TTemplateData* Data() const { return FData; }
    // The extensions a type takes ("pdf,jpg" in fixed-type mode); nothing when no type has that name.
    std::optional<std::string> AllowedTypes(const std::string& typeName) const;
    // Remembers a picked file under a fresh GUID name for the type named in the type box.
    void TakePickedFile(const std::filesystem::path& file, const std::string& typeName);
    // OK in type-choice and fixed-type mode: the checks, then the copy; false after a failure was shown.
    bool Confirm(const std::string& fileNameBox, const std::string& typeName, const std::string& description);
    // OK in description mode.
    bool ConfirmDescription(const std::string& description);

    const TIntakeResult& Result() const { return FResult; }

private:
    bool Refuse(const std::string& gbkText) const;
    bool RefuseUtf8(const char* text) const { return Refuse(Gbk(text)); }
    bool CheckFile(const std::string& typeName);
    bool CheckLimits(const std::string& typeName, long long bytes);
    bool CopyIntoProject();

    TEditorContext FContext;
    TIntakeMode FMode = TIntakeMode::Types;
    TTemplateData* FData = nullptr;
    int FFixedSizeLimit = 0;
    TIntakeResult FResult;
};

} // namespace vorax
