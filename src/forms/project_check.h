#pragma once

#include <string>
#include <vector>

#include "base/user_interface.h"

namespace vorax {

class TFrameItems;
class TRecordFrame;
struct TFrameItem;
struct TTemplateData;

// What the whole-project check needs of the editor: each form's record frame, the editor's script
// events and the Hint text through which scripts add findings.
class TProjectCheckHost {
public:
    virtual ~TProjectCheckHost() = default;
    // nullptr for forms without record frame.
    virtual TRecordFrame* RecordFrame(const TFrameItem& item) = 0;
    virtual void FireCheckBefore() = 0;
    virtual void FireCheckAfter() = 0;
    virtual std::string Hint() const = 0;
    // Where the check's own messages go.
    virtual TUserInterface& CheckPort() { return Ui(); }
};

// What the check found for one form (Item set) or for the attachments and the scripts (Item nullptr).
struct TCheckPart {
    const TFrameItem* Item = nullptr;
    std::string Text;
};

struct TProjectCheckResult {
    std::vector<TCheckPart> Parts;
    // The parts one after another: the check's text.
    std::string Text() const;
    // Nothing but line breaks.
    bool Passed() const;
};

// Checks and posts the records of every form, requires the big-text documents, the minimum rows and the
// attachment counts, and adds what the template's OnCheckBefore leaves in Hint. Lines end LF CR (form
// findings) or CR LF (attachments); the result is empty after trimming when the project passes.
TProjectCheckResult CheckProject(TTemplateData& data, const TFrameItems& items, TProjectCheckHost& host);
inline std::string checkXmData(TTemplateData& data, const TFrameItems& items, TProjectCheckHost& host) {
    return CheckProject(data, items, host).Text();
}

} // namespace vorax
