/*
 * Drives the Qt photo editor with scripted button presses and checks what EditPhoto hands back.
 * Base64Png produces the base64 PNG text that EditPhoto takes as its current picture.
 * WhenEditorOpens must be called before EditPhoto: its zero-delay timer can only fire from the
 * event loop that runs while the editor is open, and it then clicks the named button. When OK is
 * pressed, EditPhoto returns a file path, and the caller deletes that file.
 */
#include "documents/qt_photo_editor.h"

#include "base/crypto.h"
#include "documents/form_photo_edit.h"
#include "documents/photo_canvas.h"
#include "support/scripted_ui.h"
#include "ui/support/qt_test.h"

#include <QBuffer>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;

// Fills a picture of the requested size with a single colour (30, 120, 200), saves it as PNG into
// an in-memory buffer and base64-encodes the bytes; the blue value 200 is what the crop test reads
// back.
std::string Base64Png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Base64EncodeMime(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Presses the named button of the photo editor as soon as it is shown.
void WhenEditorOpens(const char* button) {
    // The ASSERT_NE inside the lambda only returns from the lambda, so if no FormPhotoEdit window
    // is found, the click is skipped but the test does not stop there.
    QTimer::singleShot(0, [button] {
        QWidget* editor = test::VisibleWindow(QStringLiteral("FormPhotoEdit"));
        ASSERT_NE(editor, nullptr);
        test::Click(*editor, QString::fromUtf8(button));
    });
}

// A 150×160 source still yields a file whose size is TPhotoCanvas::kInitialFrame; pixel (40, 40)
// may drift by up to 6 from the fill's blue of 200.
TEST(QtPhotoEditorTest, TheColumnsPictureIsCroppedIntoAFileTheCallerKeeps) {
    test::TScopedScriptedUi port;
    TQtPhotoEditor editor;
    WhenEditorOpens("imgOk");
    const std::optional<fs::path> crop = editor.EditPhoto(Base64Png(QSize(150, 160)));
    ASSERT_TRUE(crop);
    const QImage picture(QString::fromStdString(crop->string()));
    EXPECT_EQ(picture.size(), TPhotoCanvas::kInitialFrame.size());
    EXPECT_NEAR(picture.pixelColor(40, 40).blue(), 200, 6);
    fs::remove(*crop);
}

// The editor still opens for text that does not decode, and pressing Cancel makes EditPhoto return
// an empty optional.
TEST(QtPhotoEditorTest, CancelGivesNothingAndADamagedValueStartsEmpty) {
    test::TScopedScriptedUi port;
    TQtPhotoEditor editor;
    WhenEditorOpens("imgCancel");
    EXPECT_FALSE(editor.EditPhoto("not base64 !!"));
}

} // namespace
} // namespace vorax
