#pragma once

#include "base/editor_context.h"

class QObject;

namespace vorax {

// Binds an editor's context to the widget tree it shows in: every object below `root` (and `root`
// itself) finds it with EditorContextOf, so the dialogs of a page, a frame or a control inside an
// editor go to that editor's port. Binding again replaces the context.
void SetEditorContext(QObject& root, const TEditorContext& context);
// The context bound nearest above `object`; the process default when none is.
const TEditorContext& EditorContextOf(const QObject* object);

} // namespace vorax
