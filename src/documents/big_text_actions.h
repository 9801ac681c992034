#pragma once

#include "documents/big_text_inputs.h"

#include <filesystem>
#include <optional>

namespace vorax {

class TBrowseCopies;
struct TBigText;
struct TTemplateForm;

// What the big-text page does to the model, the template folder and the server; the page only shows
// the outcome. In local mode nothing is sent. Failures are shown through the port.
class TBigTextActions {
public:
    TBigTextActions(const TBigTextInputs& inputs, TBrowseCopies& copies) : FIn(inputs), FCopies(copies) {}

    const TTemplateForm* Form() const;
    // The form's document, nullptr when none has been imported.
    TBigText* Record() const;
    // Template folder + trimmed caption + ".Pdf"; nothing when the caption cannot name a file there.
    std::optional<std::filesystem::path> LocalCopy() const;

    // Saves the form's Word template where the user chooses and offers to open it.
    void DownloadTemplate();
    // Checks, uploads (not in local mode) and keeps the picked PDF; true when imported.
    bool ImportPdf(const std::filesystem::path& picked);
    // The file to show for the form's document; nothing after the reason was shown.
    std::optional<std::filesystem::path> DocumentToShow();

private:
    bool Upload(const std::filesystem::path& picked, const TBigText& record);
    std::optional<std::filesystem::path> ServerCopy(const TBigText& record);
    std::optional<std::filesystem::path> FetchCopy(const TBigText& record, const std::string& key);
    TTemplateData& Data() const { return *FIn.TemplateData; }

    const TBigTextInputs& FIn;
    TBrowseCopies& FCopies;
};

} // namespace vorax
