#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorax {

// What vorax-editor was asked to open.
struct TEditorArgs {
    enum class TMode { Help, Version, Open, New, Server } Mode = TMode::Help;
    std::filesystem::path Package;
    std::string Award;
    std::string Year;
    std::string AskNo;
    std::string CheckCode;
    std::string Url;
    std::string XmGuid;
    std::string RwGuid;
    std::string IsEdit;
    std::string UploadUrl;
    // Offscreen tour: every form as a PNG into this folder, the check, a save, then close.
    std::filesystem::path WalkFolder;
};

extern const char* const kEditorUsage;

// Throws cli::TUsageError naming the mistake.
TEditorArgs ParseEditorArgs(const std::vector<std::string>& args);

} // namespace vorax
