/*
 * Two small helpers for the transfer code: a test for whether an address may be requested over
 * HTTP(S), and a way to show an application-owned message box through the user interface.
 */
#include "server/up_and_load_support.h"

#include "base/text.h"

namespace vorax::transfer {

bool IsHttpUrl(std::string_view url) {
    const std::string lower = LowerAscii(url.substr(0, 8));
    return (StartsWith(lower, "http://") && url.size() > 7) || (StartsWith(lower, "https://") && url.size() > 8);
}

void Tell(TUserInterface& ui, const std::string& text, const std::string& caption, bool topMost) {
    TMessage message;
    message.Text = text;
    message.Caption = caption;
    message.Owner = TOwner::Application;
    message.TopMost = topMost;
    ui.MessageBox(message);
}

} // namespace vorax::transfer
