/*
 * Tests TForm_ProxySet: its look, Fill putting TProxyFields into the four boxes, OK returning
 * trimmed values with the port parsed as an integer, Cancel rejecting, and the refusal of any port
 * outside 1..65535. The fixture declares Port before Form, so the scripted port is installed
 * before the form is built and removed only after the form is destroyed.
 */
#include "base/text.h"
#include "support/scripted_ui.h"
#include "ui/form_proxy_set.h"
#include "ui/support/qt_test.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace vorax {
namespace {

using test::Child;

class FormProxySetTest : public ::testing::Test {
protected:
    // Looks up one of Form's line edits by its object name.
    QLineEdit* Field(const char* name) { return Child<QLineEdit>(Form, QString::fromUtf8(name)); }

    test::TScopedScriptedUi Port;
    TForm_ProxySet Form;
};

TEST_F(FormProxySetTest, LooksAsTheProxyWindowWithAMaskedPassword) {
    Form.show();
    EXPECT_EQ(Form.size(), QSize(309, 201));
    EXPECT_EQ(Form.Title(), QStringLiteral("请输入代理服务器信息："));
    EXPECT_TRUE(Form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Field("cxProxyPassword")->echoMode(), QLineEdit::Password);
}

TEST_F(FormProxySetTest, FillsFromTheSettingsShowingThePortOnlyWhenSet) {
    // Port 0 counts as unset, so the port box stays empty; 3128 is shown as its decimal text.
    Form.Fill({Gbk("代理.example"), 0, "user", "pw"});
    EXPECT_EQ(Field("cxProxyServer")->text(), QStringLiteral("代理.example"));
    EXPECT_EQ(Field("cxProxyPort")->text(), QString());
    EXPECT_EQ(Field("cxProxyUsername")->text(), QStringLiteral("user"));
    EXPECT_EQ(Field("cxProxyPassword")->text(), QStringLiteral("pw"));
    Form.Fill({"proxy", 3128, "", ""});
    EXPECT_EQ(Field("cxProxyPort")->text(), QStringLiteral("3128"));
}

// Every box is trimmed, the password included. The user name comes back as GBK bytes, so it is
// compared through Gbk.
TEST_F(FormProxySetTest, OkReturnsTrimmedFieldsAndThePortAsANumber) {
    const int result = test::ExecWhile(Form, [](QDialog& dialog) {
        test::Type(dialog, QStringLiteral("cxProxyServer"), QStringLiteral("  10.0.0.8 "));
        test::Type(dialog, QStringLiteral("cxProxyPort"), QStringLiteral(" 8080 "));
        test::Type(dialog, QStringLiteral("cxProxyUsername"), QStringLiteral(" 张三 "));
        test::Type(dialog, QStringLiteral("cxProxyPassword"), QStringLiteral(" s3cret "));
        test::Click(dialog, QStringLiteral("btnMinOK"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const TProxyFields fields = Form.Fields();
    EXPECT_EQ(fields.Server, "10.0.0.8");
    EXPECT_EQ(fields.Port, 8080);
    EXPECT_EQ(fields.UserName, Gbk("张三"));
    EXPECT_EQ(fields.Password, "s3cret");
    EXPECT_TRUE(Port.Messages().empty());
}

TEST_F(FormProxySetTest, CancelRejects) {
    const int result =
        test::ExecWhile(Form, [](QDialog& dialog) { test::Click(dialog, QStringLiteral("btnMinCancel")); });
    EXPECT_EQ(result, QDialog::Rejected);
}

// An empty port, letters, 0 and 70000 each give the same single message and keep the form open.
// Port.Clear() runs before each try so every check sees only its own message.
TEST_F(FormProxySetTest, APortThatIsNoPortIsRefusedAndTheDialogStaysOpen) {
    Form.show();
    for (const char* port : {"", "80a", "0", "70000"}) {
        Port.Clear();
        test::Type(Form, QStringLiteral("cxProxyPort"), QString::fromUtf8(port));
        test::Click(Form, QStringLiteral("btnMinOK"));
        EXPECT_TRUE(Form.isVisible()) << port;
        EXPECT_THAT(Port.Messages(), ::testing::ElementsAre("提示|端口必须是1到65535之间的整数！")) << port;
    }
}

} // namespace
} // namespace vorax
