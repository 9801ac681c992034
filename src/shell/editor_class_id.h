#pragma once

#include <string_view>

#include "control/vorax_class_id.h"

namespace vorax::shell {

// The editor control's class identifier as pages write it after "clsid:" (no braces).
inline constexpr const char* kEditorClassId = "08087FCC-9210-4A19-87C9-AED9CE749D09";
static_assert(std::string_view(kVoraxClassId).substr(1, 36) == kEditorClassId,
              "pages must name the class the control registers");

} // namespace vorax::shell
