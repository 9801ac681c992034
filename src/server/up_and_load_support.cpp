#include "server/up_and_load_support.h"

#include "base/text.h"

namespace vorax::transfer {

bool IsHttpUrl(std::string_view url) {
    const std::string lower = LowerAscii(url.substr(0, 8));
    return (StartsWith(lower, "http://") && url.size() > 7) || (StartsWith(lower, "https://") && url.size() > 8);
}

std::string QueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void Tell(const std::string& text, const std::string& caption, bool topMost) {
    TMessage message;
    message.Text = text;
    message.Caption = caption;
    message.Owner = TOwner::Application;
    message.TopMost = topMost;
    Ui().MessageBox(message);
}

} // namespace vorax::transfer
