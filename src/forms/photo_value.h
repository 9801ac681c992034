#pragma once

#include <QImage>

#include <string>
#include <string_view>

namespace vorax {

// Decoded pictures above this size are refused: a photo column holds a small portrait.
constexpr std::size_t kMaxPhotoBytes = 10 * 1024 * 1024;

struct TDecodedPhoto {
    QImage Image;        // null when the value is empty, not Base64 or not a picture
    std::string Message; // GBK; set when the picture was refused for its size
};

// Reads a photo column's Base64 (MIME lines allowed) into a picture; never throws.
TDecodedPhoto DecodePhoto(std::string_view base64);

} // namespace vorax
