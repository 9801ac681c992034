#pragma once

#include "base/photo_editor.h"

class QWidget;

namespace vorax {

// Photo columns reach the photo editor dialog through this: each control puts its own in its context.
class TQtPhotoEditor : public TPhotoEditor {
public:
    explicit TQtPhotoEditor(QWidget* parent = nullptr) : FParent(parent) {}
    // The column's Base64 picture (MIME lines allowed) is shown; a value that does not decode shows none.
    std::optional<std::filesystem::path> EditPhoto(const std::string& currentBase64) override;

private:
    QWidget* FParent;
};

} // namespace vorax
