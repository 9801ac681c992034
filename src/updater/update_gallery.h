#pragma once

#include <functional>

class QWidget;

namespace vorax {

// Shows the updater's windows with sample content, one call of `save` per window and state.
bool ShowUpdaterGallery(const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
