// The dispatch interface by id and by name, the events, and errors kept at the boundary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "base/files.h"
#include "control/vorax.h"
#include "control/vorax_automation.h"
#include "control_fixture.h"

namespace vorax {
namespace {

using ::testing::Contains;

class AutomationTest : public test::TControlTest {
protected:
    // Allocated with new and given back through Release in TearDown, not deleted. Release runs
    // before the base TearDown restores VORAX_HOME.
    TVORAXAutomation* Automation = new TVORAXAutomation();
    void TearDown() override {
        Automation->Release();
        test::TControlTest::TearDown();
    }
    // Invokes a method by dispatch id; result may stay null when the caller does not read it.
    THResult Call(int id, QVariantList args, QVariant* result = nullptr) {
        return Automation->Invoke(id, TDispatchKind::Method, args, result);
    }
};

// Besides returning success and 0, id 218 must create no page and ask the user nothing.
TEST_F(AutomationTest, CloseQueryAnswersSuccessAndChangesNothing) {
    QVariant result;
    EXPECT_EQ(Call(218, {}, &result), kSOk);
    EXPECT_EQ(result.toInt(), 0);
    EXPECT_EQ(Automation->Control().PageCount(), 0);
    EXPECT_TRUE(Ui.Interactions().empty());
}

TEST_F(AutomationTest, DispatchIdsReachMethodsAndProperties) {
    QVariant value;
    QVariantList none;
    // Unknown ids and wrong argument counts each give their own error code, not success.
    EXPECT_EQ(Automation->Invoke(999, TDispatchKind::Method, none, nullptr), kDispMemberNotFound);
    EXPECT_EQ(Call(217, {"a", "b"}), kDispBadParamCount);
    QVariantList caption{QStringLiteral("申报书")};
    // The value put through -518 must be the value read back.
    EXPECT_EQ(Automation->Invoke(-518, TDispatchKind::PropertyPut, caption, nullptr), kSOk);
    EXPECT_EQ(Automation->Invoke(-518, TDispatchKind::PropertyGet, none, &value), kSOk);
    EXPECT_EQ(value.toString(), QStringLiteral("申报书"));
    QVariantList active{true};
    EXPECT_EQ(Automation->Invoke(209, TDispatchKind::PropertyPut, active, nullptr), kDispMemberNotFound)
        << "Active is read-only";
    // 0x0000FF puts 0xFF in the lowest byte, which an OLE colour reads as red, so the window
    // colour becomes QColor(255, 0, 0).
    QVariantList color{0x0000FF};
    EXPECT_EQ(Automation->Invoke(-501, TDispatchKind::PropertyPut, color, nullptr), kSOk);
    EXPECT_EQ(Automation->Control().palette().color(QPalette::Window), QColor(255, 0, 0)) << "OLE colours are BGR";
    QVariantList disabled{false};
    // Putting false through -514 disables the control.
    EXPECT_EQ(Automation->Invoke(-514, TDispatchKind::PropertyPut, disabled, nullptr), kSOk);
    EXPECT_FALSE(Automation->Control().isEnabled());
    QVariantList edit{QStringLiteral("EDIT")};
    EXPECT_EQ(Call(222, edit), kSOk);
    EXPECT_EQ(Automation->Control().State().IsTJEdit, "EDIT");
}

// No Init is called first. Each click must still send the same name to the handler.
TEST_F(AutomationTest, OnClickBtnSaysHelloWordEvenBeforeInit) {
    QStringList names;
    QObject::connect(Automation, &TVORAXAutomation::OnClickBtn, [&](const QString& name) {
        names << name;
        return 0;
    });
    auto* button = Automation->Widget()->findChild<QToolButton*>("BtnAboutText");
    ASSERT_NE(button, nullptr);
    button->click();
    button->click();
    EXPECT_EQ(names, QStringList({"hello word", "hello word"}));
}

TEST_F(AutomationTest, InitThatCannotLoadReturnsSuccessAfterItsMessage) {
    // Answers the proxy question with No. The URL is not expected to serve a download, so Init
    // shows its error message, still returns kSOk and creates no pages.
    Ui.QueueAnswer(TMsgResult::No); // no proxy
    const int status = Automation->Init("{A}", "{B}", "20259000000001", "CODE", "http://127.0.0.1:9/");
    EXPECT_EQ(status, kSOk);
    EXPECT_THAT(Ui.Messages(), Contains("提示|下载数据出错，请关闭客户端重新打开！！"));
    EXPECT_EQ(Automation->Control().PageCount(), 0);
}

TEST_F(AutomationTest, AnEscapingErrorBecomesAFailureStatusAndTheControlStaysUsable) {
    // A big-text index that is not XML ends the load with an error the operation does not catch.
    const auto project = Home / "project";
    // The project is copied and its big-text index is overwritten before packing, so the load
    // fails inside LoadXMProject.
    std::filesystem::copy(test::DemoSamples() / "project", project, std::filesystem::copy_options::recursive);
    WriteFileAtomic(project / "9" / "BigTextData.xml", "<<not xml");
    test::PackFolder(project, Home / "broken.dat");
    EXPECT_NE(Automation->LoadXMProject(QString::fromStdString((Home / "broken.dat").string())), kSOk);
    QStringList names;
    QObject::connect(Automation, &TVORAXAutomation::OnClickBtn, [&](const QString& name) {
        names << name;
        return 0;
    });
    // After the failed load the header button must still emit OnClickBtn exactly once.
    Automation->Widget()->findChild<QToolButton*>("BtnAboutText")->click();
    EXPECT_EQ(names.size(), 1);
}

TEST_F(AutomationTest, KeyPressLetsTheHostReplaceOrDropACharacter) {
    auto* field = new QLineEdit(&Automation->Control());
    // Key preview is switched on before any key is sent, so the field's keys pass through
    // OnKeyPress.
    Automation->SetKeyPreview(true);
    // The key arrives by reference. Changing it replaces the character and setting it to 0 drops
    // it, so typing a, x, c gives bc.
    QObject::connect(Automation, &TVORAXAutomation::OnKeyPress, [](short& key) {
        if (key == 'a')
            key = 'b';
        else if (key == 'x')
            key = 0;
    });
    for (const char* text : {"a", "x", "c"}) {
        // All three events carry Qt::Key_A and differ only in their text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(field->text(), QStringLiteral("bc"));
}

} // namespace
} // namespace vorax
