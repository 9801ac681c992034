#pragma once

#include <QWidget>

#include <filesystem>

class QLabel;
class QPdfDocument;
class QPdfView;

namespace vorax {

// A window that shows a PDF inside the application, all pages one under the other, fitted to its width.
class TPdfViewer : public QWidget {
    Q_OBJECT
public:
    explicit TPdfViewer(QWidget* parent = nullptr);

    // False when the file is not a PDF the viewer can read.
    bool Load(const std::filesystem::path& file, const QString& title);
    QPdfDocument& Document() const { return *FDocument; }

private:
    QPdfDocument* FDocument;
    QPdfView* FView;
    QLabel* FPages;
};

// Shows the file in `viewer` (made on first use, owned by `owner`); when the viewer cannot read it, hands it
// to the desktop's default program instead. True when either showed it.
bool ShowPdf(const std::filesystem::path& file, const QString& title, TPdfViewer*& viewer, QWidget* owner);

} // namespace vorax
