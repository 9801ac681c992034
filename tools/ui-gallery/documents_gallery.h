#pragma once

#include <functional>

class QWidget;

namespace vorax {

// The attachment page, the intake dialog and the photo editor filled with the sample project's attachments.
bool ShowDocumentsGallery(const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
