#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

namespace vorax {

// Renders the project editor on three forms of the filled sample project (award3 beside the repository)
// into the subfolder "editor" of `folder`.
bool ShowEditorGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
