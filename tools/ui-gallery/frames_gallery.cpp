/*
 * Renders each form of two sample templates in the frame the frame factory creates for it. Each
 * frame sits in an 820 by 700 styled window with edit state on, and the window is handed to
 * `save`. SaveTemplate loads the project file, requires exactly one award and stops at the first
 * form whose save fails. Publication-list frames get the form's type filter applied first.
 */
#include "frames_gallery.h"

#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>

#include "base/text.h"
#include "forms/form_tree.h"
#include "forms/fram_base.h"
#include "forms/frame_factory.h"
#include "forms/frame_lz_many_free.h"
#include "gallery_samples.h"
#include "model/analyze_template_data.h"
#include "model/frame_item.h"
#include "model/save_template_data.h"
#include "support/test_env.h"
#include "ui/ui_style.h"

namespace vorax {

namespace {

// The frame as the editor shows it: in the edit area, edit state on, publication lists filtered.
bool SaveFrame(TTemplateData& data, TTemplateForm& form, const std::string& prefix,
               const std::function<bool(QWidget&, const char*)>& save) {
    QWidget window;
    ApplyStyle(window);
    window.resize(820, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame item is passed by reference to the frame and stays alive until the save has run.
    std::unique_ptr<TFrameItem> item = MakeFrameItem(data, form);
    TFramBase* frame = CreateFormFrame(data, form, FormDataSet(data, form), *item, &window);
    // Forms for which the factory makes no frame are skipped and count as success.
    if (!frame)
        return true;
    layout->addWidget(frame);
    auto* paper = dynamic_cast<TFrameLZManyFree*>(frame);
    // Only publication-list frames are filtered, and only when the form's filter flag is "Y" and
    // its trimmed type text is not empty; that trimmed text is the filter.
    if (paper && form.IsFilter == "Y" && !Trim(form.FieltType).empty())
        paper->ApplyTypeFilter(Trim(form.FieltType));
    // Edit state is switched on after the frame is laid out and filtered, just before the shot.
    frame->SetEditState(true);
    const std::string name = "frames/" + prefix + "_" + Utf8(form.FormName);
    const bool saved = save(window, name.c_str());
    return saved;
}

bool SaveTemplate(const std::filesystem::path& folder, const std::string& prefix,
                  const std::function<bool(QWidget&, const char*)>& save) {
    if (!SampleIsThere(folder))
        return true;
    std::unique_ptr<TTemplateAWards> awards;
    try {
        awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
    } catch (const std::exception& error) {
        std::printf("FAILED to load %s: %s\n", folder.string().c_str(), error.what());
        return false;
    }
    // More or fewer than one award fails the template without rendering anything; a failed frame
    // stops the loop.
    bool ok = awards->Count() == 1;
    for (int index = 0; ok && index < (*awards)[0].Forms.Count(); ++index)
        ok &= SaveFrame((*awards)[0], (*awards)[0].Forms[index], prefix, save);
    return ok;
}

} // namespace

bool ShowFramesGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save) {
    if (!folder.mkpath(QStringLiteral("frames")))
        return false;
    bool ok = SaveTemplate(test::SharedSamples() / "award3" / "project", "award3", save);
    ok &= SaveTemplate(test::Demo() / "project", "demo", save);
    return ok;
}

} // namespace vorax
