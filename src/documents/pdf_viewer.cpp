/*
 * Provides a separate window (Qt::Window despite having a parent) with a page-count label above a
 * multi-page QPdfView fitted to its width. Load replaces the shown document. ShowPdf reuses one
 * viewer through the caller's pointer and hands unreadable files to the desktop's default program.
 */
#include "documents/pdf_viewer.h"

#include "base/files.h"
#include "base/user_interface.h"
#include "forms/editor_context_of.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace vorax {

TPdfViewer::TPdfViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), FDocument(new QPdfDocument(this)), FView(new QPdfView(this)),
      FPages(new QLabel(this)) {
    setObjectName(QStringLiteral("PdfViewer"));
    resize(820, 900);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FPages->setObjectName(QStringLiteral("PdfPages"));
    FPages->setContentsMargins(8, 4, 8, 4);
    FView->setObjectName(QStringLiteral("PdfView"));
    FView->setDocument(FDocument);
    FView->setPageMode(QPdfView::PageMode::MultiPage);
    FView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    column->addWidget(FPages);
    column->addWidget(FView, 1);
}

bool TPdfViewer::Load(const std::filesystem::path& file, const QString& title) {
    // The previous document is released before the new file is loaded.
    FDocument->close();
    if (FDocument->load(QString::fromStdString(file.string())) != QPdfDocument::Error::None ||
        FDocument->pageCount() < 1)
        return false;
    setWindowTitle(title);
    FPages->setText(QStringLiteral("共 %1 页").arg(FDocument->pageCount()));
    return true;
}

bool ShowPdf(const std::filesystem::path& file, const QString& title, TPdfViewer*& viewer, QWidget* owner) {
    // The viewer is created only on the first call and parented to owner; later calls reuse it
    // through the same pointer.
    if (!viewer)
        viewer = new TPdfViewer(owner);
    if (viewer->Load(file, title)) {
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        return true;
    }
    // When the viewer cannot read the file, the path is handed over in GBK, and the default
    // program's result becomes the return value.
    return EditorContextOf(owner).Ui().OpenWithDefaultProgram(PathToGbk(file));
}

} // namespace vorax
