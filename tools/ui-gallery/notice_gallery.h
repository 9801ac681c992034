#pragma once

#include <functional>

class QWidget;

namespace vorax {

// The notice windows in the states a user meets them in: a long message box with an icon, the project
// information locked, a tip window mixing refusals with a note.
bool ShowNoticeGallery(const std::function<bool(QWidget&, const char*)>& save);

} // namespace vorax
