#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

namespace vorax {

// Renders the editor control with the demo project (editor and attachment pages, the header with its
// selected button) and the control's own messages into the subfolder "control" of `folder`.
bool ShowControlGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
