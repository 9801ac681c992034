#pragma once

#include "documents/crop_file.h"
#include "ui/frameless_dialog.h"

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>

class QLabel;
class QScrollArea;

namespace vorax {

class TPhotoCanvas;

// "选择照片": loads a JPG picture, places a crop frame on it and writes the crop as a JPEG into a
// private temporary file. Callers: OpenPhoto, exec(), and on Result() "Y" take CropFilePath() over
// (they delete the file after use); with "N" the dialog removes its file itself.
class TFormPhotoEdit : public TFramelessDialog {
    Q_OBJECT
public:
    // Pictures above 20 KB are refused, as the refusal message says.
    static constexpr long long kMaxPictureBytes = 20 * 1024;

    explicit TFormPhotoEdit(QWidget* parent = nullptr);

    // Shows the current picture (its stored bytes, may be empty).
    void OpenPhoto(const QByteArray& picture);
    // BtnLoadPic after the user picked a file; false after a refusal was shown.
    bool LoadPicture(const std::filesystem::path& file);

    const std::string& Result() const { return FResult; }
    std::filesystem::path CropFilePath() const { return FCrop.Path(); }
    TPhotoCanvas& Canvas() const { return *FCanvas; }

public slots:
    void PickPicture();
    void Confirm();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    bool Crop();

    TCropFile FCrop;
    std::string FResult = "N";
    bool FCropped = false;
    QScrollArea* FArea;
    TPhotoCanvas* FCanvas;
    QLabel* FPreview;
};

// The entry point for photo columns: the path of the confirmed crop (the caller deletes it), or nothing.
std::optional<std::filesystem::path> EditPhoto(const QByteArray& currentPicture, QWidget* parent = nullptr);

} // namespace vorax
