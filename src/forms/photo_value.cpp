/*
 * Turns a photo column's Base64 text into an image, reporting oversized pictures through a message
 * instead of an image.
 */
#include "forms/photo_value.h"

#include <stdexcept>

#include "base/crypto.h"
#include "base/text.h"

namespace vorax {

TDecodedPhoto DecodePhoto(std::string_view base64) {
    TDecodedPhoto photo;
    if (Trim(base64).empty())
        return photo;
    std::string bytes;
    try {
        bytes = Base64Decode(base64);
    } catch (const std::exception&) {
        // A value that is not Base64 gives an empty photo without a message.
        return photo;
    }
    // The limit applies to the decoded bytes, not to the length of the Base64 text.
    if (bytes.size() > kMaxPhotoBytes) {
        photo.Message = Gbk("照片太大（超过10MB），无法显示。请在照片编辑中重新选择一张较小的照片。");
        return photo;
    }
    photo.Image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return photo;
}

} // namespace vorax
