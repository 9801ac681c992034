// The photo editor driven by mouse events in a real offscreen window.
#include "documents/form_photo_edit.h"

#include "base/files.h"
#include "base/text.h"
#include "documents/photo_canvas.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/support/qt_test.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace vorax {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Blocks of 25 pixels in colours that JPEG keeps close to their values.
QImage Blocks(int width = 240, int height = 180) {
    // Each 25-pixel block has one colour, which keeps JPEG loss small enough for the
    // mean-difference threshold of 6 used below.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x / 25) * 30 % 256, (y / 25) * 40 % 256, ((x + y) / 25) * 20 % 256));
    return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 only matters for lossy formats; the fixture encodes PNG.
    image.save(&buffer, format, 95);
    return bytes;
}

// Mean difference per channel between two pictures of the same size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    // The sum is averaged over every pixel and all three channels, so 0 means the pictures are
    // equal. The pictures must share a size, since b is read within a's bounds.
    return sum / (3.0 * a.width() * a.height());
}

void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    // The global position comes from mapToGlobal, so the local and global coordinates describe the
    // same point.
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Press, move in steps and release with the left button, as a user's drag arrives.
void Drag(QWidget& widget, QPoint from, QPoint to) {
    Send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Moves arrive at quarter steps with rounding. For example, from (40,40) to (70,60) they land
    // at (48,45), (55,50), (63,55) and (70,60).
    for (int step = 1; step <= 4; ++step)
        Send(widget, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

class FormPhotoEditTest : public ::testing::Test {
protected:
    // The Blocks picture is loaded as PNG bytes, so the canvas starts from a known image and its
    // initial frame.
    void SetUp() override {
        Dialog.OpenPhoto(Encoded(Picture, "PNG"));
        Dialog.show();
    }
    // The crop file lives in the system temp folder, so each test removes it afterwards.
    void TearDown() override { fs::remove(Dialog.CropFilePath()); }

    QImage Crop() const { return QImage(QString::fromStdString(Dialog.CropFilePath().string())); }
    // The crop file must have the frame's exact size and match that region of the source within a
    // mean difference of 6.
    void ExpectCropOf(QRect frame) const {
        const QImage crop = Crop();
        ASSERT_EQ(crop.size(), frame.size());
        EXPECT_LT(MeanDifference(crop, Picture.copy(frame)), 6.0);
    }

    test::TScopedScriptedUi Port;
    QImage Picture = Blocks();
    TFormPhotoEdit Dialog;
};

TEST_F(FormPhotoEditTest, MovingTheFrameCropsItsNewPlaceOnRelease) {
    TPhotoCanvas& canvas = Dialog.Canvas();
    // Pressing inside the frame and dragging moves it by (30,20). The expected (30,20,91,96) means
    // the frame started as 91x96 at the origin. Releasing writes the crop and leaves the frame
    // active.
    Drag(canvas, QPoint(40, 40), QPoint(70, 60));
    EXPECT_EQ(canvas.Frame(), QRect(30, 20, 91, 96));
    EXPECT_TRUE(canvas.Active());
    ExpectCropOf(canvas.Frame());
}

TEST_F(FormPhotoEditTest, DraggingTheCornerHandleResizesTheFrame) {
    TPhotoCanvas& canvas = Dialog.Canvas();
    // The bottom-right handle of the initial frame lies at (85..90, 90..95).
    Drag(canvas, QPoint(88, 93), QPoint(150, 120));
    EXPECT_EQ(canvas.Frame().topLeft(), QPoint(0, 0));
    EXPECT_EQ(canvas.Frame().size(), QSize(154, 124));
    ExpectCropOf(canvas.Frame());

    // The right edge's handle changes the width only.
    const QRect before = canvas.Frame();
    // The press lands just inside the right edge at mid-height. The drag's large vertical movement
    // must not change the height.
    Drag(canvas, QPoint(before.right() - 2, before.top() + before.height() / 2), QPoint(200, 10));
    EXPECT_EQ(canvas.Frame().height(), before.height());
    EXPECT_GT(canvas.Frame().width(), before.width());
    ExpectCropOf(canvas.Frame());
    // Confirm sets the result to Y and leaves the last crop in the file.
    Dialog.Confirm();
    EXPECT_EQ(Dialog.Result(), "Y");
    ExpectCropOf(canvas.Frame());
}

TEST_F(FormPhotoEditTest, ConfirmingBeforeAnyCropGivesTheInitialFramesCropInAFreshPrivateFile) {
    const fs::path crop = Dialog.CropFilePath();
    // The crop file gets a fresh name rather than this fixed one. It sits in the temp folder,
    // readable and writable only by its owner, and stays empty until a crop is made.
    EXPECT_NE(crop.filename(), "~Ptem200567.jpg");
    EXPECT_EQ(crop.parent_path(), fs::temp_directory_path());
    struct stat info {};
    ASSERT_EQ(::stat(crop.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0); // nothing written before a crop

    test::Click(Dialog, QStringLiteral("imgOk"));
    EXPECT_EQ(Dialog.Result(), "Y");
    EXPECT_FALSE(Dialog.isVisible());
    // OK without any drag writes the crop of kInitialFrame.
    ExpectCropOf(TPhotoCanvas::kInitialFrame);
}

TEST_F(FormPhotoEditTest, CancelGivesNAndTheCropFileGoesWithTheDialog) {
    // A second dialog in its own scope shows that the crop file written by a drag is removed when
    // the dialog is destroyed, after Cancel gives N.
    fs::path path;
    {
        TFormPhotoEdit other;
        other.OpenPhoto(Encoded(Picture, "PNG"));
        other.show();
        path = other.CropFilePath();
        Drag(other.Canvas(), QPoint(40, 40), QPoint(50, 50));
        ASSERT_GT(fs::file_size(path), 0u);
        test::Click(other, QStringLiteral("imgCancel"));
        EXPECT_EQ(other.Result(), "N");
    }
    EXPECT_FALSE(fs::exists(path));
    // The close button also gives N.
    test::Click(Dialog, QStringLiteral("BtnClose"));
    EXPECT_EQ(Dialog.Result(), "N");
}

TEST_F(FormPhotoEditTest, PressingOutsideThePictureHidesTheHandles) {
    // A click at (10,10) falls inside the initial frame but on no handle, and it activates the
    // frame. A later press on the dialog near its bottom-right corner deactivates it.
    Send(Dialog.Canvas(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Send(Dialog.Canvas(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(Dialog.Canvas().Active());
    Send(Dialog, QEvent::MouseButtonPress, QPoint(Dialog.width() - 5, Dialog.height() - 5), Qt::LeftButton,
         Qt::LeftButton);
    EXPECT_FALSE(Dialog.Canvas().Active());
}

TEST_F(FormPhotoEditTest, PicturesAbove20KBAreRefusedWithTheMessage) {
    test::TTempFolder folder;
    const fs::path small = folder / "small.jpg";
    QImage(Blocks(120, 100)).save(QString::fromStdString(small.string()), "JPG", 90);
    ASSERT_LE(fs::file_size(small), 20480u);
    const fs::path big = folder / "big.jpg";
    // The small JPEG is padded with zero bytes to exactly 20481 bytes, one over 20480. Only the
    // size can then decide the refusal.
    WriteFileAtomic(big, ReadFileBytes(small) + std::string(20481 - fs::file_size(small), '\0'));

    Port.QueueFile(big);
    test::Click(Dialog, QStringLiteral("BtnLoadPic"));
    EXPECT_THAT(Port.Messages(), ElementsAre("提示|图片不能超过20K，请重新选择"));
    // A refused file leaves the loaded picture in place.
    EXPECT_EQ(Dialog.Canvas().Picture().size(), Picture.size());

    Port.Clear();
    Port.QueueFile(small);
    test::Click(Dialog, QStringLiteral("BtnLoadPic"));
    EXPECT_THAT(Port.Messages(), IsEmpty());
    EXPECT_EQ(Dialog.Canvas().Picture().size(), QSize(120, 100));
    // After Clear, the first interaction is the second pick, and its filter offers only .jpg
    // files.
    EXPECT_EQ(Utf8(Port.Interactions()[0].Text), "JPG文件 (*.jpg)");
}

struct THitCase {
    QPoint At;
    TPhotoCanvas::THandle Handle;
};

class HandleHitTest : public ::testing::TestWithParam<THitCase> {};

// HitTest takes a point in frame coordinates and the frame size. With 91x96, corner squares sit at
// the corners, such as (85,90) in the bottom-right one, and edge squares sit at the middles, such
// as (44,2) on the top. (20,2), (44,47) and (6,6) hit nothing.
TEST_P(HandleHitTest, SquaresAtCornersAndEdgeMiddles) {
    EXPECT_EQ(TPhotoCanvas::HitTest(GetParam().At, QSize(91, 96)), GetParam().Handle);
}

using H = TPhotoCanvas::THandle;
INSTANTIATE_TEST_SUITE_P(Frame91x96, HandleHitTest,
                         ::testing::Values(THitCase{{0, 0}, H::TopLeft}, THitCase{{90, 0}, H::TopRight},
                                           THitCase{{0, 95}, H::BottomLeft}, THitCase{{85, 90}, H::BottomRight},
                                           THitCase{{44, 2}, H::Top}, THitCase{{44, 93}, H::Bottom},
                                           THitCase{{1, 47}, H::Left}, THitCase{{89, 47}, H::Right},
                                           THitCase{{20, 2}, H::None}, THitCase{{44, 47}, H::None},
                                           THitCase{{6, 6}, H::None}));

} // namespace
} // namespace vorax
