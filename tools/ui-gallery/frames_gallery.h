#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

namespace vorax {

// Renders every form of the sample templates (award3 beside the repository and our demo) in the frame of
// its kind, with the project's records in the grids, into the subfolder "frames" of `folder`.
bool ShowFramesGallery(const QDir& folder, const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
