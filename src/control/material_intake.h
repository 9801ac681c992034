#pragma once

#include "forms/frm_xm_edit.h"

class QWidget;

namespace vorax {

// The editor's record materials go through the attachment intake dialog in its fixed-type mode: the
// form's TipText as the type, "pdf,jpg", and the form's MAXFileSize as the limit.
TFrmXmEdit::TMaterialIntake MakeMaterialIntake(QWidget* owner);

} // namespace vorax
