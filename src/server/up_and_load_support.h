#pragma once

#include "base/user_interface.h"

#include <string>
#include <string_view>

namespace vorax::transfer {

// True for an absolute http or https address; anything else is never requested.
bool IsHttpUrl(std::string_view url);
// A box with the given caption (GBK), application-owned.
void Tell(TUserInterface& ui, const std::string& text, const std::string& caption, bool topMost = true);

} // namespace vorax::transfer
