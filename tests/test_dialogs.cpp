#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "platform/dialogs.h"

using namespace veluma;

TEST(Dialogs, ScriptedAnswersAreGivenInOrderAndRecorded) {
    ScriptedDialogs script;
    script.answerButton(1);
    script.answerPath("/tmp/a");
    EXPECT_EQ(dialogs().messageBox("Continue?", {"Cancel", "Continue"}, nullptr), 1);
    EXPECT_EQ(dialogs().messageBox("Again?", {"Cancel", "Continue"}, nullptr), 0); // script empty
    EXPECT_EQ(dialogs().openFile("Open", "plyx;text", {}, nullptr), "/tmp/a");
    EXPECT_EQ(dialogs().openFile("Open", "plyx;text", {}, nullptr), "");
    EXPECT_FALSE(dialogs().chooseColor("Colour", Qt::red, nullptr).has_value());
    MsgBox("Done");
    EXPECT_EQ(script.messages(), (QStringList{"Continue?", "Again?", "Done"}));
    EXPECT_EQ(script.asked().size(), 6u);
}

TEST(Dialogs, ModalWindowsAreDrivenWithoutBlocking) {
    ScriptedDialogs script;
    QDialog dlg;
    dlg.setWindowTitle("Notice");
    auto* ok = new QPushButton("OK", &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    script.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>()->click();
        return d.result();
    });
    EXPECT_EQ(dialogs().runModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dialogs().runModal(dlg), QDialog::Rejected); // nothing scripted: cancel
}

TEST(Dialogs, RealDialogsReturnWhenTheScriptEnds) {
    {
        ScriptedDialogs script;
        EXPECT_EQ(&dialogs(), &script);
    }
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
}
