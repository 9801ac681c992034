#pragma once

#include "updater/update_view.h"

#include <QIcon>
#include <QPixmap>

namespace vorax {

// Drawn at run time, so the updater carries no image files.
QPixmap UpdateLogo();
// The file list's row icons: working, downloaded, failed, not needed; a null icon for none.
QIcon RowIcon(TRowIcon icon);

} // namespace vorax
