/*
 * Tests the dialog layer from two sides. A ScriptedDialogs object takes the place of what
 * dialogs() returns while it lives, so answers are queued first and then consumed by the calls.
 * The remaining tests open real Qt windows, whose calls do not return until the window closes.
 * There a zero-delay timer is queued before the blocking call, fires inside that window's own
 * event loop and works its widgets. What the timer sees is kept in locals captured by reference
 * and checked once the call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/dialog_paper.h"
#include "tests/support/scripted_dialogs.h"

using namespace veluma;

TEST(Dialogs, ScriptedAnswersAreGivenInOrderAndRecorded) {
    ScriptedDialogs script;
    script.answerButton(1);
    script.answerPath("/tmp/a");
    EXPECT_EQ(dialogs().messageBox("Continue?", {"Cancel", "Continue"}, nullptr), 1);
    // The queued path is still waiting here, yet this call gets 0 and the path goes to the first
    // openFile below. An answer is therefore used only by a question of its own kind.
    EXPECT_EQ(dialogs().messageBox("Again?", {"Cancel", "Continue"}, nullptr), 0); // script empty
    EXPECT_EQ(dialogs().openFile("Open", "plyx;text", {}, nullptr), "/tmp/a");
    EXPECT_EQ(dialogs().openFile("Open", "plyx;text", {}, nullptr), "");
    EXPECT_FALSE(dialogs().chooseColor("Colour", Qt::red, nullptr).has_value());
    MsgBox("Done");
    EXPECT_EQ(script.messages(), (QStringList{"Continue?", "Again?", "Done"}));
    // Two message boxes, two file choosers, one colour chooser and one MsgBox make six. The
    // choosers are recorded here but add nothing to messages(), which holds three texts.
    EXPECT_EQ(script.asked().size(), 6u);
}

TEST(Dialogs, ModalWindowsAreDrivenWithoutBlocking) {
    ScriptedDialogs script;
    QDialog dlg;
    dlg.setWindowTitle("Notice");
    auto* ok = new QPushButton("OK", &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    // The handler plays the user: the click runs accept() through the connection above, so
    // result() is already Accepted when it is returned.
    script.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>()->click();
        return d.result();
    });
    EXPECT_EQ(dialogs().runModal(dlg), QDialog::Accepted);
    // The dialog still holds Accepted from the first run, so Rejected here also shows that an old
    // result is not reported again.
    EXPECT_EQ(dialogs().runModal(dlg), QDialog::Rejected); // nothing scripted: cancel
}

TEST(Dialogs, RealDialogsReturnWhenTheScriptEnds) {
    {
        // The inner scope matters: the end of the script's lifetime is what puts the real dialogs
        // back.
        ScriptedDialogs script;
        EXPECT_EQ(&dialogs(), &script);
    }
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
}

TEST(Dialogs, TheFolderChooserShowsItsPromptAboveTheFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("chosen"));
    QtDialogs real;
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "a folder chosen" : "cancelled");
        // Declared inside the loop so that the cancelled pass cannot succeed on values read in the
        // first pass.
        QString title, prompt;
        bool above = false;
        // Must be queued before chooseFolder, which blocks until one of the buttons is clicked.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            title = d->windowTitle();
            const auto* label = d->findChild<QLabel*>("prompt");
            // "listView" and "buttonBox" are object names inside Qt's own widget file dialog, so
            // these lookups depend on that dialog being shown rather than a native one.
            const auto* folders = d->findChild<QListView*>("listView");
            if (label && label->isVisible()) prompt = label->text();
            // Both points are mapped into the dialog's coordinates, as the widgets may have
            // different parents. A label at y 10 with height 20 ends at 30, so the list must start
            // at 30 or lower down. If either widget is missing, the result stays false.
            above =
                label && folders &&
                label->mapTo(d, QPoint(0, label->height())).y() <= folders->mapTo(d, QPoint()).y();
            auto* buttons = d->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            if (choose) d->selectFile(dir.path() + "/chosen");
            buttons->button(choose ? QDialogButtonBox::Open : QDialogButtonBox::Cancel)->click();
        });
        const QString folder =
            real.chooseFolder("Choose A Folder", "Choose A Folder Of Images.", dir.path(), nullptr);
        // Cancelling must give an empty string, not the starting folder.
        EXPECT_EQ(folder, choose ? dir.path() + "/chosen" : QString());
        EXPECT_EQ(title, "Choose A Folder");
        EXPECT_EQ(prompt, "Choose A Folder Of Images.");
        EXPECT_TRUE(above);
    }
}

// Qt's save chooser given the name of an existing file asks whether to
// replace it, unless told that the name is not written itself.
TEST(Dialogs, TheSaveChooserAsksAboutAnExistingFileOnlyWhenItIsWritten) {
    QTemporaryDir dir;
    const QString existing = dir.path() + "/pf";
    QFile file(existing);
    // Opening for writing creates the empty file, which is all the chooser needs to find the name
    // taken.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtDialogs real;
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask ? "asking" : "not asking");
        QString question;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->selectFile(existing);
            // The question comes up inside the click, as a box of its own.
            QTimer::singleShot(0, [&] {
                // When no question is asked, the cast gives null and the text stays empty, which
                // is what the second pass expects.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            auto* buttons = d->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Save)->click();
        });
        // The path comes back in both passes: after Yes to the question, or directly when ask is
        // false.
        EXPECT_EQ(real.saveFile("Save", "", "", dir.path(), nullptr, ask), existing);
        EXPECT_EQ(question.contains("already exists"), ask) << question.toStdString();
    }
}

// The page setup part of Qt's dialogs, showing another paper and orientation,
// turned to the page setup's paper (its own row of the list, or a custom size)
// and orientation: confirmed as it then stands, it sets them on the printer.
TEST(Dialogs, ThePageSetupPartTurnedToAPaperSetsThatPaperOnOK) {
    // Each row pairs a layout with the list entry it should select. A size given as ExactMatch is
    // not swapped for a similar standard paper, so both 300 x 400 rows expect the custom entry.
    const struct {
        const char* what;
        QPageLayout layout;
        QString row; // the row of the paper list chosen
    } rows[] = {
        {"US Letter, landscape",
         QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()),
         QPageSize(QPageSize::Letter).name()},
        {"A5, portrait", QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()),
         QPageSize(QPageSize::A5).name()},
        {"300 x 400 points, landscape",
         QPageLayout(
             QPageSize(QSizeF(300, 400), QPageSize::Point, QString(), QPageSize::ExactMatch),
             QPageLayout::Landscape, QMarginsF()),
         QStringLiteral("Custom")},
        {"300 x 400 points, portrait",
         QPageLayout(
             QPageSize(QSizeF(300, 400), QPageSize::Point, QString(), QPageSize::ExactMatch),
             QPageLayout::Portrait, QMarginsF()),
         QStringLiteral("Custom")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // What the dialog shows before: a paper and an orientation of neither row.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3),
                                          r.layout.orientation() == QPageLayout::Landscape
                                              ? QPageLayout::Portrait
                                              : QPageLayout::Landscape,
                                          QMarginsF()));
        // Created only after the printer has its A3 layout, because the dialog takes its starting
        // values from the printer.
        QPageSetupDialog dialog(&printer);
        ASSERT_TRUE(showPaperInDialog(&dialog, r.layout));
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText().toStdString(), r.row.toStdString());
        // Making the dialog the timer's context drops the click if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        // Read back from the printer, not the dialog. As the printer began with A3 turned the
        // other way, these checks fail if OK changed nothing.
        const QPageLayout set = printer.pageLayout();
        EXPECT_EQ(set.orientation(), r.layout.orientation());
        // QPageLayout keeps the paper size apart from the orientation, so the landscape 300 x 400
        // row is still compared as 300 wide and 400 high.
        const QSizeF paper = set.pageSize().size(QPageSize::Point);
        const QSizeF want = r.layout.pageSize().size(QPageSize::Point);
        // Half a point allows for unit conversion and rounding: 300.4 passes for 300, while 301
        // does not.
        EXPECT_NEAR(paper.width(), want.width(), 0.5);
        EXPECT_NEAR(paper.height(), want.height(), 0.5);
    }
}
