#pragma once

#include "scripthost/editor_scripts.h"

namespace vorax {

struct TTemplateForm;

// The named objects a form's code program sees: every table with a data set entry and every code table
// (their record sets when `withRecords`, else objects of the class alone, enough to compile), and the
// controls of the form whose names begin with "DB" or "CX", as objects of their classes. The controls'
// live widgets are not behind these objects. `form` may be nullptr.
TScriptNames FormScriptNames(TTemplateData& data, const TTemplateForm* form, TScriptEngine& engine, bool withRecords);

} // namespace vorax
