#pragma once

#include "forms/editor_frame.h"

namespace vorax {

// The frame factory of the project editor with the document pages: a "大文本" form gets the big-text page,
// every other form the frame kind of its type.
std::unique_ptr<TEditorFrame> MakeDocumentFrame(TTemplateData& data, TTemplateForm& form, TTemplateDataSet* entry,
                                                TFrameItem& item, QWidget* parent);

} // namespace vorax
