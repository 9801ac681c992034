#pragma once

#include <QIcon>
#include <QPixmap>

namespace vorax::shell {

// The product's mark for the title strip: a blue rounded square with a white "V".
QPixmap ProductPixmap(int size);
// The small cross of the button laid over the active tab.
QIcon CloseTabIcon();

} // namespace vorax::shell
