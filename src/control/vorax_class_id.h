#pragma once

// The identifiers of the control's library, class and interfaces, in registry form. Pages name the
// control by kVoraxClassId in <object classid="clsid:...">, so none of these may ever change.

namespace vorax {

inline constexpr char kVoraxLibraryId[] = "{508635D7-71FD-4566-B133-59B6E6D06068}";
inline constexpr char kVoraxClassId[] = "{08087FCC-9210-4A19-87C9-AED9CE749D09}";
inline constexpr char kVoraxDispatchId[] = "{4DDF0F5B-B288-4707-B6CA-11C5C5773C01}";
inline constexpr char kVoraxEventsId[] = "{CA8A83C1-21D1-438E-B30C-B6B8012EA3AA}";
// The interface asked of DllGetClassObject: the standard class-factory interface.
inline constexpr char kClassFactoryId[] = "{00000001-0000-0000-C000-000000000046}";

inline constexpr char kVoraxLibraryName[] = "VORAXProj1";
inline constexpr char kVoraxProgId[] = "VORAXProj1.VORAX";
inline constexpr char kVoraxClassName[] = "VORAX Control";

} // namespace vorax
