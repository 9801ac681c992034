#pragma once

#include "documents/attach_intake.h"
#include "forms/frm_xm_edit.h"

class QWidget;

namespace vorax {

// The material intake of the project editor's records: the attachment intake dialog fixed to the form's
// material type (its TipText) with the form's size limit; the chosen file as the record's material file.
TFrmXmEdit::TMaterialIntake MakeMaterialIntake(QWidget* dialogParent);
// An accepted intake as a record's material file; the sort is the first character of the form's TipText.
TMaterialFile MaterialFileOf(const TIntakeResult& intake, const std::string& tipText);

} // namespace vorax
