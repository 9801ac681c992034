#pragma once

#include "documents/pdf_job.h"
#include "documents/preview_inputs.h"

#include <string>

namespace vorax {

// The server's answer to a request for the recommendation PDF.
struct TPdfRequest {
    std::string State;
    std::string Date;
    // Minutes until the next request is allowed; "30" when the server gave none.
    std::string OutTime;
};

// What the preview page sends and checks; the page only shows the outcome. Messages go through the port.
class TPreviewActions {
public:
    explicit TPreviewActions(const TPreviewInputs& inputs) : FIn(inputs) {}

    // The whole-project check's errors, trimmed; empty when it passed.
    std::string CheckProject() const;
    // The version stamp, the project files, the data file and the attachment index sent, the package rebuilt.
    bool SaveAndUpload() const;
    // The commit request with state "Y" (submit) or "N" (withdraw): the trimmed answer.
    std::string Commit(const std::string& state) const;
    // Asks the server to generate the recommendation PDF of `kind` ("0" preview, "1" final); refusals shown.
    TPdfRequest RequestPdf(const std::string& kind) const;
    // Fetches the generated PDF of `kind` to where the user chooses.
    void DownloadPdf(const std::string& kind) const;
    TPdfJob Job(const std::string& kind) const;

private:
    TTemplateData& Data() const { return *FIn.TemplateData; }
    void SaveRecommendation(const std::string& kind, const std::string& key) const;

    const TPreviewInputs& FIn;
};

} // namespace vorax
