#pragma once

#include "base/editor_context.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace vorax {

// The answer of the look-up requests that name a stored file: a code, and the file's key under "scguid".
struct TFileKeyAnswer {
    std::string Code;
    std::string Key;
};

// GET of the address as plain text, read as ";"-separated items: item 0 is the code. A failure is
// shown through the context's port.
TFileKeyAnswer AskFileKey(const TEditorContext& context, const std::string& url);

using TCodeTexts = std::initializer_list<std::pair<const char*, const char*>>;
// The text of `code` in the table (UTF-8); `other` for a code without a row.
const char* CodeText(TCodeTexts table, const std::string& code, const char* other);

} // namespace vorax
