#pragma once

namespace vorax {

class TScriptEngine;

// What the editor's registration module adds to the global context besides the language's standard
// modules: the constants of cursors, form border styles, virtual keys, alignments and colours, the
// enumeration and set types of the standard controls with their values, and Application.ExeName.
// Once per engine.
void RegisterScriptConstants(TScriptEngine& engine);

} // namespace vorax
