#pragma once

#include <QDir>

#include <functional>

class QWidget;

namespace vorax {

// The big-text page (filled and not filled), the preview page in its main states and the PDF polling dialog.
bool ShowSubmissionGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
