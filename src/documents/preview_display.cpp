/*
 * Sets the preview page's display model from the project's status flags, and again after a
 * submission or a withdrawal. ApplyInitialDisplay takes the first matching case in a fixed order,
 * then overrides it with a view-only layout when IsTJEdit is "N". SubmitButtons, Status,
 * DoneStatus and WorkButtons each set a group of fields together, and the page only draws the
 * result.
 */
#include "documents/preview_display.h"

#include "documents/preview_inputs.h"

namespace vorax {

void TPreviewDisplay::SubmitButtons(bool a, bool b, bool c) {
    PostOk = {a, a};
    // The braces fill Visible then Enabled, the field order of TButtonState, so PostCancel becomes
    // visible = c and enabled = b.
    PostCancel = {c, b};
}

void TPreviewDisplay::Status(const char* text, TStatusColour colour, bool pass) {
    StatusText = text;
    Colour = colour;
    ImaPass = pass;
    // Setting pass and its negation together keeps exactly one status image and one of Final or
    // Preview visible.
    Final.Visible = pass;
    ImaNoPass = !pass;
    Preview.Visible = !pass;
}

void TPreviewDisplay::DoneStatus(const char* text) {
    Status(text, TStatusColour::Green, true);
    Final.Enabled = true;
}

void TPreviewDisplay::WorkButtons(bool enabled) {
    BuildPdf.Enabled = enabled;
    CheckData.Enabled = enabled;
}

void ApplyInitialDisplay(TPreviewDisplay& d, const TPreviewInputs& in) {
    const TProjectStatus& s = in.Status;
    // The cases are tried in order: recommit, ended, recommended, not submitted, then submitted.
    // Recommit wins even when tjcommit is "Y". In that case the status text and images stay as
    // they were.
    if (s.sbrecommit == "Y") {
        d.PostCancel.Visible = false;
        d.PostOk = {true, true};
        d.Final.Enabled = true;
        d.CheckData.Enabled = true;
    } else if (s.comtrol == "Y" && s.sbnotcommittime == "N") {
        d.SubmitButtons(false, false, true);
        d.Preview.Enabled = false;
        d.Final.Enabled = false;
        d.Status("项目申报已结束！", TStatusColour::Green, true);
        d.WorkButtons(false);
    } else if (s.tjcommit == "Y") {
        d.SubmitButtons(false, false, true);
        d.DoneStatus("项目已推荐！");
        d.WorkButtons(false);
    } else if (s.xmiscommit != "Y") {
        d.SubmitButtons(true, false, false);
        d.Preview.Enabled = true;
        d.Final.Enabled = false;
        d.Status("项目未提交！", TStatusColour::Blue, false);
        d.WorkButtons(true);
    } else {
        d.SubmitButtons(false, true, true);
        d.DoneStatus("项目已提交！");
        d.CheckData.Enabled = false;
    }
    // Any IsTJEdit other than "N", including an empty one, keeps the display chosen above.
    if (in.IsTJEdit != "N")
        return;
    // A recommending department looking at the project: it sees the state, it does not act on it.
    d.SubmitButtons(false, true, true);
    // The server's own tjcommit decides here, not the status flag after adjustment.
    if (in.ServerTjcommit == "Y") {
        d.DoneStatus("项目已推荐！");
    } else if (s.xmiscommit != "Y") {
        d.StatusText = "项目未提交！";
        d.Colour = TStatusColour::Blue;
        // Unlike Status, this branch also enables Preview.
        d.Preview = {true, true};
        d.Final.Visible = false;
        d.ImaPass = false;
        d.ImaNoPass = true;
    } else {
        d.DoneStatus("项目已提交！");
    }
    // The four action buttons end hidden, whichever branch ran.
    d.BuildPdf.Visible = false;
    d.CheckData.Visible = false;
    d.PostOk.Visible = false;
    d.PostCancel.Visible = false;
}

void ApplySubmitted(TPreviewDisplay& d, bool editMode) {
    d.StatusText = "项目已提交！";
    d.Colour = TStatusColour::Green;
    d.ImaPass = true;
    d.ImaNoPass = false;
    d.Preview.Visible = false;
    d.Final.Visible = true;
    d.BuildPdf.Enabled = true;
    // In edit mode submitting stays available and withdrawing is hidden; otherwise only
    // withdrawing shows, Final becomes enabled and CheckData is disabled.
    if (editMode) {
        d.PostCancel.Visible = false;
        d.PostOk = {true, true};
        return;
    }
    d.PostCancel = {true, true};
    d.Final.Enabled = true;
    d.PostOk.Visible = false;
    d.CheckData.Enabled = false;
}

void ApplyWithdrawn(TPreviewDisplay& d) {
    d.PostOk = {true, true};
    d.StatusText = "项目已取消提交！";
    d.Colour = TStatusColour::Blue;
    d.ImaPass = false;
    d.ImaNoPass = true;
    d.Preview.Visible = true;
    d.Final.Visible = false;
    // Withdrawing brings back submitting, building and checking, and hides the withdraw button
    // itself.
    d.BuildPdf = {true, true};
    d.PostCancel.Visible = false;
    d.CheckData.Enabled = true;
}

} // namespace vorax
