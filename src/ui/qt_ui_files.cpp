/*
 * Provides the port's file choosers over a single QFileDialog helper, and the default-program
 * opener. ChooseFile sets open or save mode, filters, the start folder and the file name from a
 * TFileChoice. It runs the dialog through RunModal, so queued answers apply, and converts the
 * chosen name with the local 8-bit file-name encoding.
 */
#include "ui/desktop_files.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>

namespace vorax {

std::optional<std::filesystem::path> TQtUi::ChooseFile(const TFileChoice& choice, bool save) {
    QFileDialog dialog(Owner(TOwner::Application), ToQString(choice.Title));
    dialog.setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile accepts only files that exist; AnyFile also accepts new names to save under.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(choice.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (save)
        dialog.setDefaultSuffix(DefaultSuffix(filters));
    if (!choice.Directory.empty())
        dialog.setDirectory(QFile::decodeName(choice.Directory.string().c_str()));
    if (!choice.FileName.empty())
        dialog.selectFile(ToQString(choice.FileName));
    // A cancelled dialog or one with no selection gives nullopt.
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
}

std::optional<std::filesystem::path> TQtUi::ChooseOpenFile(const TFileChoice& choice) {
    return ChooseFile(choice, false);
}

std::optional<std::filesystem::path> TQtUi::ChooseSaveFile(const TFileChoice& choice) {
    return ChooseFile(choice, true);
}

bool TQtUi::OpenWithDefaultProgram(const std::string& pathOrUrl) {
    const QUrl target = DefaultProgramTarget(pathOrUrl);
    // An invalid target returns false without calling openUrl.
    return target.isValid() && QDesktopServices::openUrl(target);
}

} // namespace vorax
