#pragma once

namespace vorax {

struct TTemplateData;

// Reads the template folder's local attachment index into the model, as a project opened from its
// package does; nothing happens when the folder holds no index. A malformed index throws TReadError.
void ReadAttachmentIndex(TTemplateData& data);

} // namespace vorax
