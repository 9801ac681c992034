#pragma once

#include <string>

namespace vorax {

struct TPreviewInputs;

struct TButtonState {
    bool Visible = true;
    bool Enabled = true;
};

enum class TStatusColour { Default, Green, Blue };

// What the preview page shows; the page draws it, the rules below change it.
struct TPreviewDisplay {
    std::string StatusText = "项目提交状态"; // UTF-8
    TStatusColour Colour = TStatusColour::Default;
    bool ImaPass = false;
    bool ImaNoPass = false;
    TButtonState PostOk, PostCancel, BuildPdf, CheckData, Preview, Final;

    // (a, b, c): PostOk enabled and visible = a, PostCancel enabled = b and visible = c.
    void SubmitButtons(bool a, bool b, bool c);
    // Text in the colour; the pass image and BtnFinal show when pass, the no-pass image and BtnPreview when not.
    void Status(const char* text, TStatusColour colour, bool pass);
    // Status (text, green, pass) with BtnFinal enabled.
    void DoneStatus(const char* text);
    // btnBuildPDF and BtnCheckData enabled.
    void WorkButtons(bool enabled);
};

// The display of ShowPreview for the project's flags, applied over the current one.
void ApplyInitialDisplay(TPreviewDisplay& display, const TPreviewInputs& inputs);
// After an accepted submission; in the recommending department's edit mode withdrawing stays hidden.
void ApplySubmitted(TPreviewDisplay& display, bool editMode);
// After an accepted withdrawal.
void ApplyWithdrawn(TPreviewDisplay& display);

} // namespace vorax
