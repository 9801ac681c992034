#pragma once

#include "base/user_interface.h"
#include "cli/cli_args.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorax {
struct TTemplateInfo;
}

namespace vorax::cli {

// Where and as whom an upload goes, and how an earlier one is resumed.
struct TUploadTarget {
    std::string Url;
    std::string AskNo;
    std::string CheckCode;
    int ResumeFrom = 0;
    std::optional<TUploadChoice> Choice;
};

// The arguments of an upload command: its flags are the same for every one.
TCliArgs ParseUploadArgs(const std::vector<std::string>& args);
// Reads and checks the shared flags; usage errors name the flag.
TUploadTarget ReadUploadTarget(const TCliArgs& parsed);
// Sends `file` in blocks; prints {"result", "resumeFrom"} on stdout and returns the exit code.
int SendInBlocks(const std::string& command, const std::filesystem::path& file, const TUploadTarget& target,
                 TTemplateInfo& info);

} // namespace vorax::cli
