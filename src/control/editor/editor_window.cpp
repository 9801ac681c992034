/*
 * Hosts one TVORAXAutomation widget in a margin-free window and wires its about button and Ctrl+S.
 * The window size saved by closeEvent under the vorax/vorax-editor settings is restored on start.
 * closeEvent, main and the destructor each close the control through CloseControl, which stores
 * the kept-edits notice so later calls still return it.
 */
#include "control/editor/editor_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

#include "base/text.h"
#include "base/user_interface.h"
#include "control/vorax.h"
#include "control/vorax_automation.h"
#include "model/project_values.h"
#include "model/template_data.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

QSettings Settings() {
    return QSettings(QStringLiteral("vorax"), QStringLiteral("vorax-editor"));
}

} // namespace

TEditorWindow::TEditorWindow() {
    setObjectName("EditorWindow");
    setWindowTitle(QStringLiteral("VORAX 项目编辑器"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FAutomation = new TVORAXAutomation(this);
    layout->addWidget(FAutomation->Widget());
    // Every OnClickBtn signal, whatever its text, shows the about box.
    connect(FAutomation, &TVORAXAutomation::OnClickBtn, this, [](const QString&) {
        ShowMessageBox(Gbk("VORAX 项目编辑器：填写、检查、保存和上传申报项目。\n“申报书”编辑表单，“附件”管理附件；"
                           "关闭窗口时项目自动保存。"),
                       Gbk("关于"));
        return 0;
    });
    // Ctrl+S is the editor's own save button, scripts and all.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        // Looks the save button up by object name on each press, so nothing happens if there is no
        // BtnSave child or the automation is gone.
        if (auto* save = FAutomation ? FAutomation->Widget()->findChild<QPushButton*>("BtnSave") : nullptr)
            save->click();
    });
    // Defaults to 1200 by 800 on the first run.
    resize(Settings().value("window/size", QSize(1200, 800)).toSize());
}

TEditorWindow::~TEditorWindow() {
    CloseControl();
}

TVORAX* TEditorWindow::Control() const {
    // The QPointer becomes null when the automation object is deleted, which makes Control return
    // null.
    return FAutomation ? &FAutomation->Control() : nullptr;
}

void TEditorWindow::UpdateTitle() {
    const TVORAX* control = Control();
    const TTemplateData* data = control ? control->TemplateData() : nullptr;
    if (!data)
        return;
    // A project without an XM_NAME value is titled with the fallback name.
    std::string name = FirstValueOf(*data, "XM_NAME");
    if (name.empty())
        name = Gbk("未命名项目");
    setWindowTitle(ToQString(name + " - " + data->Info.AwardCaption) + QStringLiteral(" - VORAX 项目编辑器"));
}

std::string TEditorWindow::CloseControl() {
    if (FAutomation) {
        // Stored in the member so that a call made after the automation pointer has gone null
        // still returns the last notice.
        FKept = FAutomation->Control().Close();
        FAutomation->Release();
    }
    return FKept;
}

void TEditorWindow::closeEvent(QCloseEvent* event) {
    Settings().setValue("window/size", size());
    CloseControl();
    event->accept();
}

} // namespace vorax
