/*
 * Fetches a look-up answer as plain text, splits it into ";"-separated items, and returns item 0
 * together with the "scguid" value. CodeText finds a code's text by a linear search of the table.
 */
#include "documents/file_key_answer.h"

#include "server/key_values_fh.h"
#include "server/net_url_jk.h"

namespace vorax {

TFileKeyAnswer AskFileKey(const TEditorContext& context, const std::string& url) {
    TKeyValuesFH values;
    values.Load(TNetUrlJK(context).GetUrlText(url, false));
    return {values.Item(0), values.Value("scguid")};
}

const char* CodeText(TCodeTexts table, const std::string& code, const char* other) {
    for (const auto& [known, text] : table)
        if (code == known)
            return text;
    return other;
}

} // namespace vorax
