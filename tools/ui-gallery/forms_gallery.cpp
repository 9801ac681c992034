/*
 * Renders the edit panel of each form of two sample templates as a standalone window and hands it
 * to `save`. SaveTemplate loads a project file, requires exactly one award and walks that award's
 * forms. SaveForm builds a white scroll area that holds the panel. It binds the panel's controls
 * to the form's record set through a data source and a column band, adds a grid for multi-row list
 * forms and names the shot after the prefix and the form name. Control-building errors are printed
 * and fail the shot. The balloon tip is saved first, on its own.
 */
#include "forms_gallery.h"

#include "gallery_samples.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>

#include "base/text.h"
#include "forms/balloon_tip.h"
#include "forms/build_form_controls.h"
#include "forms/data_col_band.h"
#include "forms/data_set_model.h"
#include "forms/data_source.h"
#include "model/analyze_template_data.h"
#include "model/save_template_data.h"
#include "support/test_env.h"
#include "ui/ui_style.h"

namespace vorax {

namespace {

// Looks up the data set by table name, falling back to the form name when the form has none. A
// missing set, or one without a record set, gives nullptr. Opening the set and moving to its first
// record makes the panel show the project's first record.
TTemplateDataSet* EntryOf(const TTemplateData& data, const TTemplateForm& form) {
    TTemplateDataSet* entry = data.DataSets.Find(form.TableName.empty() ? form.FormName : form.TableName);
    if (!entry || !entry->RecordSet)
        return nullptr;
    entry->RecordSet->Open();
    entry->RecordSet->First();
    return entry;
}

// The edit panel as a frame shows it: white, centred in its scroll area; a list form shows its grid.
bool SaveForm(const TTemplateData& data, const TTemplateForm& form, const std::string& prefix,
              const std::function<bool(QWidget&, const char*)>& save) {
    QWidget window;
    ApplyStyle(window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#viewport{background:#ffffff;}"));
    layout->addWidget(scroll);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlEdit"));
    panel->setStyleSheet(QStringLiteral("QWidget#pnlEdit{background:#ffffff;}"));
    // As the frame shows it while the user edits: rules attached, typing allowed.
    auto* source = new TDataSource(&window);
    // A form without a data set still gets a panel; its data source is then bound to nothing.
    TTemplateDataSet* entry = EntryOf(data, form);
    source->SetDataSet(entry ? entry->RecordSet : nullptr);
    source->SetAutoEdit(true);
    auto* grid = new TDataSetModel(*source, &window);
    TFormControls controls = BuildFormControls(form, {panel, grid}, source, form.FormType);
    auto* band = new TDataColBand(&window);
    // Columns are bound and controls attached only when a data set exists and the form type shows
    // data, so help forms render without bindings.
    if (entry && FormTypeShowsData(form.FormType)) {
        band->SetDataSet(entry->RecordSet);
        band->BindColumns(data, entry->TableName, *entry);
        band->AttachControls(*panel);
    }
    // Errors are printed here and also fail the shot at the end.
    for (const std::string& error : controls.Errors())
        std::printf("PROPERTY ERROR %s\n", Utf8(error).c_str());
    // Forms without a positive width use 760 pixels.
    const int width = form.FormWidth > 0 ? form.FormWidth : 760;
    // Only multi-row list forms get a table. Each column takes the width the model reports, and
    // the table is placed at the top, panel-wide and 260 pixels tall.
    if (form.FormType == Gbk("多行列表")) {
        auto* view = new QTableView(panel);
        view->setModel(grid);
        view->verticalHeader()->hide();
        for (int column = 0; column < grid->ColumnCount(); ++column)
            view->setColumnWidth(column, grid->Column(column).Width);
        view->setGeometry(0, 0, width, 260);
    }
    FitPanelToControls(*panel, width);
    scroll->setWidget(panel);
    // The window is 40 pixels wider and 20 pixels taller than the fitted panel, with its height
    // capped at 1400. For example, a panel 1600 pixels high gives a 1400-pixel window, and the
    // scroll area scrolls the rest.
    window.resize(panel->width() + 40, std::min(panel->height() + 20, 1400));
    const std::string name = "forms/" + prefix + "_" + Utf8(form.FormName);
    // The image is saved first. The shot still counts as failed if any property error was
    // reported, even when the file was written.
    return save(window, name.c_str()) && controls.Errors().empty();
}

bool SaveTemplate(const std::filesystem::path& folder, const std::string& prefix,
                  const std::function<bool(QWidget&, const char*)>& save) {
    // A missing sample returns true, so the rest of the gallery continues.
    if (!SampleIsThere(folder))
        return true;
    std::unique_ptr<TTemplateAWards> awards;
    try {
        // Load errors arrive as exceptions; they are printed and fail this template instead of
        // ending the run.
        awards = TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
    } catch (const std::exception& error) {
        std::printf("FAILED to load %s: %s\n", folder.string().c_str(), error.what());
        return false;
    }
    // A template must hold exactly one award, otherwise nothing is rendered and the result is
    // false. The loop stops after the first failed form.
    bool ok = awards->Count() == 1;
    for (int index = 0; ok && index < (*awards)[0].Forms.Count(); ++index) {
        const TTemplateForm& form = (*awards)[0].Forms[index];
        // Forms of a type that gets no frame (a tree entry only) show nothing to render.
        if (!form.Controls.Empty() && (FormTypeShowsData(form.FormType) || form.FormType == Gbk("帮助说明")))
            ok &= SaveForm((*awards)[0], form, prefix, save);
    }
    return ok;
}

} // namespace

bool ShowFormsGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save) {
    if (!folder.mkpath(QStringLiteral("forms")))
        return false;
    QWidget owner;
    ApplyStyle(owner);
    // The balloon is parented to `owner`, which is declared first and so outlives it.
    TBalloonTip balloon(&owner);
    balloon.SetText(QStringLiteral("单击设置照片（JPG格式，不超过20K）"));
    bool ok = save(balloon, "forms/balloon_hint");
    ok &= SaveTemplate(test::SharedSamples() / "award3" / "project", "award3", save);
    ok &= SaveTemplate(test::Demo() / "project", "demo", save);
    return ok;
}

} // namespace vorax
