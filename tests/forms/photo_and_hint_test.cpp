// Stored photos that are not pictures, and the balloon that replaces the hint window.
#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/text.h"
#include "forms/balloon_hint.h"
#include "forms/photo_value.h"

namespace vorax {
namespace {

std::string Jpeg(int width, int height) {
    // Paints a solid image and writes it as JPEG into memory through Qt's image writer. The bytes
    // serve as a valid picture and, cut short, as a broken one.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

struct TPhotoCase {
    const char* Label;
    std::string Value;
    // Shows means a non-null image is expected; Refused means a non-empty message is expected.
    bool Shows;
    bool Refused;
};

class DecodePhotoTest : public ::testing::TestWithParam<TPhotoCase> {};

TEST_P(DecodePhotoTest, OnlyAPictureShowsAndNothingThrows) {
    const TDecodedPhoto photo = DecodePhoto(GetParam().Value);
    EXPECT_EQ(!photo.Image.isNull(), GetParam().Shows);
    EXPECT_EQ(!photo.Message.empty(), GetParam().Refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodePhotoTest,
    ::testing::Values(TPhotoCase{"Empty", "  ", false, false}, TPhotoCase{"NotBase64", "@@@###", false, false},
                      TPhotoCase{"NotAPicture", Base64Encode("just some text"), false, false},
                      TPhotoCase{"TruncatedJpeg", Base64Encode(Jpeg(30, 30).substr(0, 40)), false, false},
                      TPhotoCase{"MimeLines", Base64EncodeMime(Jpeg(91, 96)), true, false},
                      TPhotoCase{"Over10MB", Base64Encode(std::string(kMaxPhotoBytes + 1, '\xff')), false, true}),
    [](const auto& info) { return std::string(info.param.Label); });

void Enter(QWidget& widget) {
    // Delivers a synthetic enter event at local point (2,2) straight to the widget, without moving
    // the real mouse.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&widget, &enter);
}

TEST(BalloonHintTest, ShowsAtOnceForTheControlUnderTheMouse) {
    QWidget root;
    auto* first = new QLineEdit(&root);
    first->setToolTip(QStringLiteral("不超过35个汉字"));
    auto* second = new QLineEdit(&root);
    second->setToolTip(QStringLiteral("单击设置照片"));
    auto* silent = new QLineEdit(&root);
    silent->setToolTip(QStringLiteral("hidden"));
    // Setting the showHint property to false keeps the balloon hidden for this control, as the
    // last check shows.
    silent->setProperty("showHint", false);
    root.show();
    TBalloonHint hint(root);
    Enter(*first);
    ASSERT_NE(hint.Balloon(), nullptr);
    EXPECT_TRUE(hint.Balloon()->isVisible());
    EXPECT_EQ(hint.Balloon()->Text(), first->toolTip());
    Enter(*second);
    EXPECT_EQ(hint.Balloon()->Text(), second->toolTip());
    EXPECT_EQ(hint.LastWindow(), second);
    // The plain hint window is replaced.
    QHelpEvent toolTip(QEvent::ToolTip, QPoint(2, 2), second->mapToGlobal(QPoint(2, 2)));
    // sendEvent returns true when the handler accepted the tooltip event, so the plain tooltip
    // window is not used.
    EXPECT_TRUE(QApplication::sendEvent(second, &toolTip));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(second, &leave);
    // Leaving the control hides the balloon. The balloon object is kept, since Balloon() is still
    // called afterwards.
    EXPECT_FALSE(hint.Balloon()->isVisible());
    Enter(*silent);
    EXPECT_FALSE(hint.Balloon()->isVisible());
}

} // namespace
} // namespace vorax
