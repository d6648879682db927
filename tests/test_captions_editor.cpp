// The image caption editor opened over the page preview (setup_canvas_caption), its commit on both
// pages, and the confirmation before all image captions are cleared.

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "contactsheet/sheet_canvas.h"
#include "mainwindow/window1.h"
#include "pagelayout/p_layout.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/printing.h"
#include "tests/support/real_input.h"
#include "tests/support/test_support.h"
#include "text/caption_editor.h"
#include "text/caption_warning.h"

namespace {

class Captions : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        Window1& w = Window1::instance();
        if (!w.pagesetup) w.pagesetup = std::make_unique<veluma::PrinterSetup>();
        // Four images shown in the order 3, 1, 4, 2.
        w.I_count = 4;
        w.image_ready = true;
        const int order[] = {0, 3, 1, 4, 2};
        for (int p = 1; p <= 4; ++p) {
            w.Thumb_buff[p] = veluma::HeldPreview::hold(veluma::Picture(450, 300));
            w.thumb_order[p] = order[p];
            w.thumb_caption[p] = QStringLiteral("caption %1").arg(p);
            w.thumb_grade[p] = p % 3;
        }
        w.thumb_caption[2].clear();
    }
    void TearDown() override {
        imagecaption::destroyInstance();
        if (caption_warning::exists()) delete &caption_warning::instance();
        ShellTest::TearDown();
        app.reset();
    }
    // Answers the editor's modal run with act, once the editor has come up
    // and taken the keyboard as a modal window does; the result is what its
    // buttons left.
    void whenShown(std::function<void(imagecaption&)> act) {
        dialogs->answerModal([act](QDialog& d) {
            EXPECT_TRUE(testing_support::showActive(d));
            act(static_cast<imagecaption&>(d));
            return d.result();
        });
    }
    // The Contact Sheet page on screen, as its user sees it.
    void showSheet() {
        Window1& w = Window1::instance();
        ASSERT_TRUE(testing_support::showActive(w));
        testing_support::clickTab(w.TabPanel1->tabBar(), Window1::ContactSheetPage);
    }
    // Opens the editor as its user does: a click on the cell at display
    // position p, then Return typed into whatever holds the keyboard.
    void returnOnCell(int p) {
        Window1& w = Window1::instance();
        ASSERT_TRUE(testing_support::showActive(w));
        const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(w);
        const contactsheet::CanvasCell c = contactsheet::canvas_cell(
            sheet.layout, (p - 1) / w.col_cnt + 1, (p - 1) % w.col_cnt + 1, sheet.unit);
        QTest::mouseClick(w.contact_sheet_cv, Qt::LeftButton, {},
                          QPoint(c.x + int(c.width() / 2), c.y + int(c.height() / 2)));
        ASSERT_EQ(w.selected_thumb, p);
        testing_support::typeKey(Qt::Key_Return);
    }
    p_layout& addFrame(const QString& caption) {
        Window1& w = Window1::instance();
        w.layout_pointer = 1;
        w.box[1] = std::make_shared<p_layout>();
        w.box[1]->loader(1, 30, 40, 1, 288.5f, 216.25f, 3, 2, 1, 0.1f, 0.2f, 0.7f, 0.6f, 4, 3,
                         caption);
        w.selected = 1;
        return *w.box[1];
    }
    std::unique_ptr<MyApp> app;
};

TEST_F(Captions, EditorOpensOnTheCaptionOfTheImageAtTheSelectedPlace) {
    Window1& w = Window1::instance();
    showSheet();
    QString shown;
    whenShown([&](imagecaption& e) {
        shown = e.fieldText();
        e.setFieldText("  new words ");
        e.PushButton1->click();
    });
    returnOnCell(1); // image 3
    EXPECT_EQ(shown, "caption 3");
    EXPECT_EQ(w.thumb_caption[3], "  new words "); // stored as typed, blanks included
    EXPECT_EQ(w.thumb_caption[1], "caption 1");
    EXPECT_EQ(w.selected_thumb, 1);
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(dialogs->asked()[0].text, "Image Caption");
    EXPECT_EQ(imagecaption::instance().size(), QSize(422, 161));

    // An image without a caption opens on an empty field; Clear Caption then Cancel keeps it.
    whenShown([&](imagecaption& e) {
        shown = e.fieldText();
        e.setFieldText("typed");
        e.PushButton3->click();
        EXPECT_TRUE(e.fieldText().isEmpty());
        e.PushButton2->click();
    });
    returnOnCell(4); // image 2
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(w.thumb_caption[2].isEmpty());

    // Clear Caption then OK stores no caption; Escape cancels.
    whenShown([](imagecaption& e) {
        e.PushButton3->click();
        e.PushButton1->click();
    });
    returnOnCell(3); // image 4
    EXPECT_TRUE(w.thumb_caption[4].isEmpty());
    whenShown([](imagecaption& e) {
        e.setFieldText("discarded");
        testing_support::typeKey(Qt::Key_Escape);
    });
    returnOnCell(2); // image 1
    EXPECT_EQ(w.thumb_caption[1], "caption 1");
    // One editor for each Return, however it was closed.
    EXPECT_EQ(dialogs->asked().size(), 4u);
}

TEST_F(Captions, ReturnCommitsWithoutALineBreakAndEnterDoesNot) {
    Window1& w = Window1::instance();
    showSheet();
    whenShown([](imagecaption& e) {
        ASSERT_EQ(QApplication::focusWidget(), e.EditField1);
        e.setFieldText("one line");
        e.EditField1->moveCursor(QTextCursor::End);
        testing_support::typeKey(Qt::Key_Return);
        EXPECT_EQ(e.result(), QDialog::Accepted);
        EXPECT_FALSE(e.isVisible());
    });
    returnOnCell(2); // image 1
    EXPECT_EQ(w.thumb_caption[1], "one line");

    whenShown([](imagecaption& e) {
        e.setFieldText("kept");
        e.EditField1->moveCursor(QTextCursor::End);
        testing_support::typeKey(Qt::Key_Enter);
        EXPECT_TRUE(e.isVisible());
        testing_support::typeKey(Qt::Key_Escape);
        EXPECT_EQ(e.result(), QDialog::Rejected);
    });
    returnOnCell(2);
    EXPECT_EQ(w.thumb_caption[1], "one line");
    EXPECT_EQ(dialogs->asked().size(), 2u);
}

TEST_F(Captions, CommitOnThePageLayoutRewritesOnlyTheFrameCaption) {
    Window1& w = Window1::instance();
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    {
        // In manual layout the commit's layout pass leaves the frame where it stands.
        QSignalBlocker block(w.pl_manual);
        w.pl_manual->setChecked(true);
    }
    p_layout& f = addFrame("old frame caption");
    const p_layout before = f;
    QString shown;
    whenShown([&](imagecaption& e) {
        shown = e.fieldText();
        e.setFieldText("frame words");
        e.PushButton1->click();
    });
    imagecaption::openForSelection();
    EXPECT_EQ(shown, "old frame caption");
    EXPECT_EQ(f.cap(), "frame words");
    EXPECT_EQ(f.page(), before.page());
    EXPECT_EQ(f.x_pt(), before.x_pt());
    EXPECT_EQ(f.y_pt(), before.y_pt());
    EXPECT_EQ(f.rot(), before.rot());
    EXPECT_EQ(f.x_size(), before.x_size());
    EXPECT_EQ(f.y_size(), before.y_size());
    EXPECT_EQ(f.image(), before.image());
    EXPECT_EQ(f.mask(), before.mask());
    EXPECT_EQ(f.rot_m(), before.rot_m());
    EXPECT_EQ(f.cx_pt(), before.cx_pt());
    EXPECT_EQ(f.cy_pt(), before.cy_pt());
    EXPECT_EQ(f.cx_size(), before.cx_size());
    EXPECT_EQ(f.cy_size(), before.cy_size());
    EXPECT_EQ(f.over(), before.over());
    EXPECT_EQ(f.rot_o(), before.rot_o());
    EXPECT_EQ(w.selected, 1);
    // Image captions are not frame captions.
    EXPECT_EQ(w.thumb_caption[3], "caption 3");
}

TEST_F(Captions, EditorIsPlacedOverThePagePreview) {
    Window1& w = Window1::instance();
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    w.selected_thumb = 1;
    whenShown([](imagecaption& e) { e.PushButton2->click(); });
    imagecaption::openForSelection();
    const QRect g = imagecaption::instance().geometry();
    // Inside the area left of the options group, below the window's top.
    EXPECT_GE(g.left(), 0);
    EXPECT_LT(g.left(), w.Left() + w.cs_options_group->geometry().left());
    EXPECT_GT(g.top(), w.Top());
}

TEST_F(Captions, ContinueEmptiesEveryImageCaptionAndNothingElse) {
    Window1& w = Window1::instance();
    addFrame("frame caption");
    w.thumb_caption[5] = "beyond the set"; // not a loaded image
    caption_warning& c = caption_warning::instance();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.windowTitle(), "Clear All Captions Warning");
    EXPECT_EQ(c.StaticText2->Text(),
              "You can not Undo the clearing of captions, are you sure you want to continue?");
    c.PushButton1->click();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(w.thumb_caption[i].isEmpty()) << i;
    EXPECT_EQ(w.thumb_caption[5], "beyond the set");
    EXPECT_EQ(w.box[1]->cap(), "frame caption");
    const int order[] = {0, 3, 1, 4, 2};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(w.thumb_order[p], order[p]);
        EXPECT_EQ(w.thumb_grade[p], p % 3);
    }
    // Closed: the next command makes a new, visible window.
    EXPECT_FALSE(caption_warning::exists());
    EXPECT_TRUE(caption_warning::instance().isVisible());
}

TEST_F(Captions, CancelReturnAndEscapeClearNothing) {
    Window1& w = Window1::instance();
    caption_warning::instance().PushButton2->click();
    EXPECT_FALSE(caption_warning::exists());
    EXPECT_EQ(w.thumb_caption[1], "caption 1");

    // Return presses the default button, Cancel; Escape answers nothing.
    caption_warning& c = caption_warning::instance();
    ASSERT_TRUE(testing_support::showActive(c));
    testing_support::typeKey(Qt::Key_Escape);
    EXPECT_TRUE(caption_warning::exists());
    EXPECT_TRUE(c.isVisible());
    testing_support::typeKey(Qt::Key_Return);
    EXPECT_FALSE(caption_warning::exists());
    EXPECT_EQ(w.thumb_caption[3], "caption 3");

    // With no images Continue changes nothing and closes.
    w.I_count = 0;
    caption_warning::instance().PushButton1->click();
    EXPECT_FALSE(caption_warning::exists());
    EXPECT_EQ(w.thumb_caption[1], "caption 1");
}

} // namespace
