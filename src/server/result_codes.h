#pragma once

#include <string>
#include <string_view>

namespace vorax {

// Which code table a form POST's answer is read with.
enum class TPostKind { SaveData, SaveAttachList, DeleteAttach, Commit, Other };

struct TCodeMessage {
    std::string Text; // GBK
    bool Show = false;
};

// The message of a result code in the kind's table; a code without a row takes the last row's
// message. Kind Other shows nothing.
TCodeMessage CodeMessage(TPostKind kind, std::string_view code);

} // namespace vorax
