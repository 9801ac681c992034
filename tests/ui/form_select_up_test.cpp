/*
 * Tests the choice window shown for a file that was partly uploaded before: its size, title,
 * stay-on-top flag and four-line text. It also checks that every way out ends exec with the
 * matching result: continue gives kResume, cancel-upload gives kCancel, and exit, the title close
 * button and Escape all give kExit.
 */
#include "ui/form_select_up.h"
#include "ui/support/qt_test.h"

#include <QLabel>

namespace vorax {
namespace {

TEST(FormSelectUp, LooksAsTheChoiceWindow) {
    TForm_SelectUp form;
    form.show();
    EXPECT_EQ(form.size(), QSize(362, 151));
    EXPECT_EQ(form.Title(), QStringLiteral("提示："));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // The label is split at '\n' so each of the four lines is compared on its own.
    const QStringList lines = test::Child<QLabel>(form, QStringLiteral("lblText"))->text().split(u'\n');
    EXPECT_EQ(lines, QStringList({QStringLiteral("文件上次已上传部分，"),
                                  QStringLiteral("选择“继续上传”，将从断点处继续上传；"),
                                  QStringLiteral("选择“取消上传”，将取消该文件的网络上传；"),
                                  QStringLiteral("选择“退出”，退出当前上传程序")}));
}

struct TChoiceCase {
    const char* Control;
    int Result;
};

class FormSelectUpTest : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(FormSelectUpTest, EachWayOutGivesItsChoice) {
    TForm_SelectUp form;
    const QString control = QString::fromUtf8(GetParam().Control);
    // "Escape" is not a control name; it makes the lambda press Escape instead of clicking a
    // control.
    const int result = test::ExecWhile(form, [&control](QDialog& dialog) {
        if (control == QLatin1String("Escape"))
            test::PressKey(dialog, Qt::Key_Escape);
        else
            test::Click(dialog, control);
    });
    EXPECT_EQ(result, GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(Controls, FormSelectUpTest,
                         ::testing::Values(TChoiceCase{"btnContinue", TForm_SelectUp::kResume},
                                           TChoiceCase{"btnCancelUp", TForm_SelectUp::kCancel},
                                           TChoiceCase{"btnExit", TForm_SelectUp::kExit},
                                           TChoiceCase{"btnTitleClose", TForm_SelectUp::kExit},
                                           TChoiceCase{"Escape", TForm_SelectUp::kExit}));

} // namespace
} // namespace vorax
