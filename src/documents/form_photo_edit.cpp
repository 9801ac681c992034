/*
 * Loads a JPG picture into a TPhotoCanvas. Each release on the canvas crops the picture to the
 * canvas frame, writes the crop through TCropFile and shows it in the preview. Confirm needs a
 * picture and a written crop; it then sets the result to "Y" and keeps the crop file. Any other
 * close sets "N". EditPhoto runs the dialog modally and returns the crop's path only after a
 * confirmation.
 */
#include "documents/form_photo_edit.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/photo_canvas.h"
#include "forms/editor_context_of.h"
#include "ui/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorax {

namespace {

// Shows the text in a message box captioned "提示", through the editor context that belongs to the
// dialog.
void Refuse(const QObject* dialog, const char* text) {
    ShowMessageBox(EditorContextOf(dialog).Ui(), Gbk(text), Gbk("提示"));
}

} // namespace

TFormPhotoEdit::TFormPhotoEdit(QWidget* parent)
    : TFramelessDialog(QStringLiteral("选择照片"), QSize(520, 400), parent) {
    setObjectName(QStringLiteral("FormPhotoEdit"));
    setAttribute(Qt::WA_StaticContents);
    AddStripClose(QStringLiteral("BtnClose"));
    auto* row = new QHBoxLayout(Body());
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    FArea = new QScrollArea(Body());
    FArea->setObjectName(QStringLiteral("scbPicture"));
    FCanvas = new TPhotoCanvas;
    FArea->setWidget(FCanvas);
    row->addWidget(FArea, 1);

    auto* side = new QVBoxLayout;
    row->addLayout(side);
    side->addWidget(new QLabel(QStringLiteral("预览："), Body()));
    FPreview = new QLabel(Body());
    FPreview->setObjectName(QStringLiteral("imgPreview"));
    // The preview has the size of the canvas's initial frame, and scaled contents fit any crop
    // into that box.
    FPreview->setFixedSize(TPhotoCanvas::kInitialFrame.size());
    FPreview->setScaledContents(true);
    FPreview->setFrameShape(QFrame::Box);
    side->addWidget(FPreview);
    side->addStretch(1);
    const std::pair<const char*, const char*> buttons[] = {
        {"加载图片", "BtnLoadPic"}, {"确定", "imgOk"}, {"取消", "imgCancel"}};
    for (const auto& [caption, name] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(caption), Body());
        button->setObjectName(QString::fromUtf8(name));
        side->addWidget(button);
    }
    connect(findChild<QPushButton*>(QStringLiteral("BtnLoadPic")), &QPushButton::clicked, this,
            &TFormPhotoEdit::PickPicture);
    connect(findChild<QPushButton*>(QStringLiteral("imgOk")), &QPushButton::clicked, this, &TFormPhotoEdit::Confirm);
    connect(findChild<QPushButton*>(QStringLiteral("imgCancel")), &QPushButton::clicked, this, &TFormPhotoEdit::reject);
    connect(FCanvas, &TPhotoCanvas::Released, this, &TFormPhotoEdit::Crop);
}

void TFormPhotoEdit::OpenPhoto(const QByteArray& picture) {
    QImage image;
    // Empty or unreadable bytes leave the canvas unchanged; if no picture is ever loaded, Confirm
    // refuses.
    if (!picture.isEmpty() && image.loadFromData(picture))
        FCanvas->SetPicture(image);
}

bool TFormPhotoEdit::LoadPicture(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    // An unreadable size skips this check and ends at the read refusal below. For example, 20 480
    // bytes pass and 20 481 bytes are refused.
    if (!error && static_cast<long long>(bytes) > kMaxPictureBytes) {
        Refuse(this, "图片不能超过20K，请重新选择");
        return false;
    }
    QImage image;
    if (error || !image.load(QString::fromStdString(file.string()))) {
        Refuse(this, "图片无法读取，请选择有效的JPG图片！");
        return false;
    }
    FCanvas->SetPicture(image);
    return true;
}

void TFormPhotoEdit::PickPicture() {
    if (const auto file = EditorContextOf(this).Ui().ChooseOpenFile({Gbk("加载图片"), Gbk("JPG文件 (*.jpg)"), {}, {}}))
        LoadPicture(*file);
}

bool TFormPhotoEdit::Crop() {
    // Outside the picture the copy is black, as an empty bitmap would be.
    const QImage region = FCanvas->Picture().copy(FCanvas->Frame()).convertToFormat(QImage::Format_RGB888);
    // A failed write leaves FCropped and the preview unchanged, so a later Confirm tries the crop
    // again.
    if (!FCrop.Write(region))
        return false;
    FCropped = true;
    FPreview->setPixmap(QPixmap::fromImage(region));
    return true;
}

void TFormPhotoEdit::Confirm() {
    if (FCanvas->Picture().isNull()) {
        Refuse(this, "请先点击“加载图片”选择一张JPG照片！");
        return;
    }
    // Confirming before any release crops the initial frame, never leaving an older file to be taken.
    if (!FCropped && !Crop()) {
        Refuse(this, "照片无法保存到临时文件夹，请检查磁盘空间后重试！");
        return;
    }
    // accept() leads to done with Accepted, so "Y" survives there, and Keep is called before it.
    FResult = "Y";
    FCrop.Keep();
    accept();
}

void TFormPhotoEdit::done(int result) {
    // Only an accepted close keeps "Y"; every other result turns it back to "N".
    if (result != QDialog::Accepted)
        FResult = "N";
    QDialog::done(result);
}

void TFormPhotoEdit::mousePressEvent(QMouseEvent* event) {
    // A press that reaches the dialog itself deactivates the canvas before the normal press
    // handling runs.
    FCanvas->Deactivate();
    TFramelessDialog::mousePressEvent(event);
}

std::optional<std::filesystem::path> EditPhoto(const QByteArray& currentPicture, QWidget* parent) {
    TFormPhotoEdit dialog(parent);
    dialog.OpenPhoto(currentPicture);
    // Both checks must pass: exec must accept and Result must be "Y", which only Confirm sets.
    if (dialog.exec() != QDialog::Accepted || dialog.Result() != "Y")
        return std::nullopt;
    return dialog.CropFilePath();
}

} // namespace vorax
