/*
 * Saves the submission pages: four preview states and two polling-dialog states, plus the big-text
 * page for two forms when the shared award3 sample is present. Each page is hosted in a styled
 * window through Hosted. The big-text shots work on a random copy of the sample, which is deleted
 * afterwards.
 */
#include "submission_gallery.h"

#include "base/files.h"
#include "documents/big_text_inputs.h"
#include "documents/form_gif_tip.h"
#include "documents/frame_big_text.h"
#include "documents/frm_pre_view.h"
#include "gallery_samples.h"
#include "model/analyze_template_big_texts.h"
#include "model/build_main.h"
#include "model/template_data.h"
#include "support/test_env.h"
#include "ui/ui_style.h"

#include <QVBoxLayout>

#include <filesystem>

namespace vorax {

namespace {

namespace fs = std::filesystem;

// A page inside a window with the shared look, as the control hosts it.
template <typename TPage> TPage& Hosted(QWidget& host, QSize size) {
    // The page is created with host as its parent and added to host's layout, so host owns it; the
    // returned reference is valid only as long as host.
    ApplyStyle(host);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new TPage(&host);
    layout->addWidget(page);
    host.resize(size);
    return *page;
}

bool ShowBigTexts(const fs::path& work, const std::function<bool(QWidget&, const char*)>& save) {
    auto awards = TBuildMain().LoadProject(work / "", "");
    if (!awards)
        return false;
    TTemplateData& data = awards->Items(0);
    // Big texts are read from the copy's BigTextData.xml into the first award before any page is
    // built.
    TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(work / "3" / "BigTextData.xml"), data.BigTexts);
    bool ok = true;
    for (const auto& [form, name] :
         {std::pair{"KGPJ", "submission/big-text-filled"}, std::pair{"SHXY", "submission/big-text-not-filled"}}) {
        const TTemplateForm* definition = data.Forms.Find(form);
        TBigTextInputs inputs;
        inputs.TemplateFolder = work / "3" / "";
        inputs.BaseURL = "http://127.0.0.1:8080/";
        inputs.FormName = form;
        inputs.Caption = definition->Caption;
        inputs.BookMark = definition->BookMark;
        inputs.TemplateData = &data;
        // A fresh host per form, destroyed after its save.
        QWidget host;
        TFrameBigText& page = Hosted<TFrameBigText>(host, QSize(820, 520));
        page.SetInputs(inputs);
        page.ShowBigText();
        // Document buttons are enabled only for SHXY.
        page.SetDocumentButtonsEnabled(std::string(form) == "SHXY");
        ok &= save(host, name);
    }
    return ok;
}

bool ShowPreviews(const std::function<bool(QWidget&, const char*)>& save) {
    struct TState {
        const char* Name;
        const char* xmiscommit;
        const char* tjcommit;
        const char* comtrol;
    };
    bool ok = true;
    // Flags per state: not submitted has all three "N", submitted sets xmiscommit, recommended
    // also sets tjcommit, and closed sets only comtrol.
    for (const TState& state : {TState{"submission/preview-not-submitted", "N", "N", "N"},
                                TState{"submission/preview-submitted", "Y", "N", "N"},
                                TState{"submission/preview-recommended", "Y", "Y", "N"},
                                TState{"submission/preview-closed", "N", "N", "Y"}}) {
        TPreviewInputs inputs;
        inputs.Status.xmiscommit = state.xmiscommit;
        inputs.Status.tjcommit = state.tjcommit;
        inputs.Status.comtrol = state.comtrol;
        QWidget host;
        TFrmPreView& page = Hosted<TFrmPreView>(host, QSize(900, 420));
        page.SetInputs(inputs);
        page.ShowPreview("", "");
        ok &= save(host, state.Name);
    }
    return ok;
}

bool ShowPolling(const std::function<bool(QWidget&, const char*)>& save) {
    bool ok = true;
    for (const auto& [code, name] :
         {std::pair{"-7", "submission/gif-tip-waiting"}, std::pair{"1", "submission/gif-tip-ready"}}) {
        // Each tip gets a default job; only the code passed to ShowCode differs between the two
        // shots.
        TForm_GifTip tip(TPdfJob{});
        ApplyStyle(tip);
        tip.ShowCode(code);
        ok &= save(tip, name);
    }
    return ok;
}

} // namespace

bool ShowSubmissionGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save) {
    if (!folder.mkpath(QStringLiteral("submission")))
        return false;
    // The && means the polling shots are not taken when a preview shot fails.
    bool ok = ShowPreviews(save) && ShowPolling(save);
    const fs::path sample = test::SharedSamples() / "award3" / "project";
    // Without the sample only the big-text shots are left out, and the result rests on the other
    // shots.
    if (SampleIsThere(sample)) {
        const fs::path work = CreateRandomWorkFolder();
        fs::copy(sample, work, fs::copy_options::recursive);
        ok &= ShowBigTexts(work, save);
        DeleteFolderTree(work);
    }
    return ok;
}

} // namespace vorax
