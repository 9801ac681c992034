#pragma once

namespace vorax::shell {

// The editor control's class identifier as pages write it after "clsid:" (no braces).
inline constexpr const char* kEditorClassId = "5C1E7A3D-2B9F-4E61-A8D4-3F0B6C92E1A7";

} // namespace vorax::shell
