#pragma once

#include "documents/attach_intake.h"
#include "documents/attach_page_inputs.h"

#include <string>

namespace vorax {

struct TAttachFile;

// What the attachment page does to the model, the attachment folder and the server; the page only
// shows the outcome. In local mode nothing is sent. Failures are shown through the port.
class TAttachmentActions {
public:
    explicit TAttachmentActions(const TAttachPageInputs& inputs) : FIn(inputs) {}

    int FileCount() const;
    // The largest ID among the type's files that carry the type's name, plus 1.
    int NextID(const std::string& attachName) const;
    // After an accepted intake: the upload (not in local mode), then the model; true when added.
    bool AddAttachment(const TIntakeResult& intake);
    // After the user confirmed: the server first, then the model; true when the file was removed.
    bool Delete(const std::string& attachId, const std::string& fileGuid);
    // Swaps the file with its neighbour in the type's group (delta -1 up, +1 down); true when it moved.
    bool Move(const std::string& attachName, const std::string& fileGuid, int delta);
    bool SetDescription(const std::string& attachId, const std::string& fileGuid, const std::string& memo);
    // Writes AttachmentData.xml, sends it and rebuilds the local package on "1"; the answer ("1" in local mode).
    std::string Save();
    // Opens the attached file with the desktop's program (the local copy, or a download).
    void OpenCopy(const TAttachFile& row);

private:
    bool Upload(const TIntakeResult& intake);
    void AddToModel(const TIntakeResult& intake);
    bool RemoveLocally(const std::string& attachId, const std::string& fileGuid);
    void OpenServerCopy(const TAttachFile& row);
    TTemplateData& Data() const { return *FIn.TemplateData; }

    const TAttachPageInputs& FIn;
};

} // namespace vorax
