#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

namespace vorax {

// Renders the edit panel of every form of the sample templates (award3 beside the repository and our demo)
// into the subfolder "forms" of `folder`, each in a plain scroll area with the project's first record.
bool ShowFormsGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
