#pragma once

#include <filesystem>
#include <string>

#include "base/editor_context.h"

namespace vorax {

struct TFrameItem;
struct TTemplateData;
struct TTemplateForm;
struct TXmEditInputs;

// What the project editor hands to the big-text page every time it shows a "大文本" form.
struct TBigTextInputs {
    // The template folder, with a trailing separator.
    std::filesystem::path TemplateFolder;
    std::string BaseURL;
    // Upper-cased FormName.
    std::string FormName;
    std::string Caption;
    // The Word template's file name in the template folder.
    std::string BookMark;
    TTemplateData* TemplateData = nullptr; // not owned
    std::string XMGUID;
    std::string XMCheckCode;
    std::string XMASKNO;
    std::string RWGUID;
    std::string sbnotuploadsize;
    bool LocalMode = false;
    // The editor's: where the frame's dialogs and requests report.
    TEditorContext Context;
};

TBigTextInputs BigTextInputsOf(const TXmEditInputs& editor, const TFrameItem& item, TTemplateData& data);

// The import size rule: any size with "Y"; up to maxFileSizeKB KB with "N" or "NULL"; nothing otherwise.
bool BigTextSizeAllowed(unsigned long long size, int maxFileSizeKB, const std::string& sbnotuploadsize);
// Letters, digits, "-", "." and "_" stay; a blank becomes "+" (plus mode) or "%20"; other bytes "%XX".
std::string PercentEncodeName(std::string_view text, bool plusForBlank);
// True when the file starts with "%PDF-": a name ending in .pdf is not enough.
bool IsPdfFile(const std::filesystem::path& file);

} // namespace vorax
