/*
 * Builds the big-text page's inputs from the editor's state and a frame item. It also holds small
 * helpers: the import size rule, a percent-encoder for names and a PDF header check.
 */
#include "documents/big_text_inputs.h"

#include "base/text.h"
#include "forms/xm_edit_inputs.h"
#include "model/frame_item.h"

#include <fstream>

namespace vorax {

TBigTextInputs BigTextInputsOf(const TXmEditInputs& editor, const TFrameItem& item, TTemplateData& data) {
    TBigTextInputs inputs;
    inputs.TemplateFolder = editor.ProjectFolder;
    inputs.BaseURL = editor.BaseURL;
    // Form lookups use this upper-cased name.
    inputs.FormName = UpperAscii(item.FormName);
    inputs.Caption = item.Caption;
    inputs.BookMark = item.BookMark;
    inputs.TemplateData = &data;
    inputs.XMGUID = editor.xmguid;
    inputs.XMCheckCode = editor.xmpass;
    inputs.XMASKNO = editor.AskNo;
    inputs.RWGUID = editor.rwguid;
    inputs.sbnotuploadsize = editor.Status.sbnotuploadsize;
    inputs.LocalMode = editor.LocalMode;
    inputs.Context = editor.Context;
    return inputs;
}

bool BigTextSizeAllowed(unsigned long long size, int maxFileSizeKB, const std::string& sbnotuploadsize) {
    if (sbnotuploadsize == "Y")
        return true;
    // 100 KB allows up to 102,400 bytes. A maximum of 0 or below gives a zero limit, so only empty
    // files pass.
    const unsigned long long limit = maxFileSizeKB > 0 ? static_cast<unsigned long long>(maxFileSizeKB) * 1024 : 0;
    // Any other sbnotuploadsize, the empty string included, refuses every size.
    return size <= limit && (sbnotuploadsize == "N" || sbnotuploadsize == "NULL");
}

std::string PercentEncodeName(std::string_view text, bool plusForBlank) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_') {
            out += c;
        } else if (byte == ' ') {
            out += plusForBlank ? "+" : "%20";
        } else {
            // Each other byte, including every byte of a multi-byte UTF-8 character, becomes two
            // upper-case hex digits; for example 0xE4 gives "%E4".
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

bool IsPdfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[5] = {};
    // A file shorter than five bytes fails the read and counts as not a PDF.
    return in.read(head, sizeof head) && std::string_view(head, sizeof head) == "%PDF-";
}

} // namespace vorax
