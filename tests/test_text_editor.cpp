// The page text editor driven through the dialog seam: adding a new page
// text, changing the selected one, the limit, Cancel, colour and font, and
// the main window's removal of the selected text.

#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/printing.h"
#include "prefs/pref_container.h"
#include "tests/support/test_support.h"
#include "text/page_text.h"
#include "text/page_text_list.h"

namespace {

// Stored page texts break their lines with a carriage return: a caption entered with \n comes back
// from words() with this character in its place.
const QChar CR(13);

// Runs the editor against the single Window1 instance, with an application object and preferences
// of its own. A test queues its answer with whenShown first and then calls
// page_text::showForNewText or showForSelectedText, which runs that answer.
class PageTextEditor : public testing_support::ShellTest {
  protected:
    // The window is a shared instance, so a page setup is made only if it has none. The shown page
    // 3 and the pale page colour are values the tests look for later, in the committed text and in
    // the editor's background.
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        app->mPrefs = std::make_unique<PrefContainer>(QStringLiteral("Veluma Preferences"));
        Window1& w = Window1::instance();
        if (!w.pagesetup) w.pagesetup = std::make_unique<veluma::PrinterSetup>();
        ASSERT_NE(w.page_layout_sb, nullptr);
        w.page_layout_sb->setRange(1, 5);
        w.page_layout_sb->setValue(3);
        w.pl_background_clr = QColor(250, 240, 200);
    }
    // Takes things down in the reverse order of SetUp: the editor first, the application last, so
    // that the preferences outlive both the editor and the base fixture's own teardown.
    void TearDown() override {
        page_text::destroyInstance();
        ShellTest::TearDown();
        app.reset();
    }
    // Answers the editor's modal run with act, then the button named last.
    void whenShown(std::function<void(page_text&)> act) {
        // The answer runs later, inside the modal run, so act is captured by copy. The cast is
        // unchecked: the next modal dialog must be the editor. The result is whatever the clicked
        // button left in the dialog; without a click it is still the rejected one.
        dialogs->answerModal([act](QDialog& d) {
            act(static_cast<page_text&>(d));
            return d.result();
        });
    }
    // Puts a text straight into the window without the editor and returns its slot, counted from
    // 1. It leaves text_selected alone, so a test that opens the editor on the text has to select
    // it.
    int addText(const QString& words, int rotation = 0, int justification = 1,
                const QString& font = "Helvetica", int size = 18) {
        Window1& w = Window1::instance();
        const int idx = veluma::takePageTextSlot(w);
        // The anchor (40, 50) and the green are fixed so that tests can recognise them: the first
        // must survive a change of the text, the second must show as the editor's caption colour.
        w.text_box[idx]->loader(font, size, justification, 40, 50, 1, 0, 0, QColor(0, 128, 0),
                                words, 1, rotation);
        return idx;
    }
    std::unique_ptr<MyApp> app;
};

} // namespace

// Follows a new text from the editor's opening state through the buttons to the stored record. The
// window's caption colour is set to red beforehand because the editor opens with black, yet the
// stored text takes the window's colour.
TEST_F(PageTextEditor, NewTextIsAnchoredAtThePrintableCentreOfTheShownPage) {
    Window1& w = Window1::instance();
    w.text_caption_clr = QColor(200, 0, 0);
    // Starts at a value other than 0 so that the reset made by the commit can be seen.
    w.selected = 2;
    whenShown([](page_text& e) {
        // A fresh editor: left, no rotation, size 24, black text on the page colour.
        EXPECT_EQ(page_text::iconName(e.left_bb), "ileftb");
        // A trailing b in an icon name marks the pressed button of a group. Pressing one must also
        // release the one before it, so both names are checked after each press.
        EXPECT_EQ(page_text::iconName(e.center_bb), "icenter");
        EXPECT_EQ(page_text::iconName(e.bb0), "a0b");
        EXPECT_EQ(page_text::iconName(e.bbr), "ar");
        EXPECT_EQ(e.st_deg->Text(), "0 Deg.");
        EXPECT_EQ(e.pg_sizemenu->Text(), "24");
        EXPECT_EQ(e.captionBackColour(), QColor(250, 240, 200));
        EXPECT_EQ(e.captionTextColour(), QColor(0, 0, 0));
        // This flag tells the two uses of the editor apart: false while a new text is being made,
        // true while a selected one is being changed, and false again after closing.
        EXPECT_FALSE(Window1::instance().caption_edit);
        e.setCaptionText("Hello\nWorld\n");
        emit e.center_bb->pressed();
        EXPECT_EQ(page_text::iconName(e.center_bb), "icenterb");
        EXPECT_EQ(page_text::iconName(e.left_bb), "ileft");
        emit e.bb90->pressed();
        EXPECT_EQ(page_text::iconName(e.bb90), "a90b");
        EXPECT_EQ(page_text::iconName(e.bb0), "a0");
        EXPECT_EQ(e.rotation_slider->value(), 90);
        EXPECT_EQ(e.st_deg->Text(), "90 Deg.");
        e.pg_sizemenu->setListIndex(4); // "18"
        e.PushButton1->click();
    });
    page_text::showForNewText();

    ASSERT_EQ(w.text_pointer, 1);
    const pagetext& t = *w.text_box[1];
    EXPECT_EQ(t.words(), QString("Hello") + CR + "World" + CR);
    // Lines are counted as returns plus one: two returns give three lines, the last of them empty.
    EXPECT_EQ(t.lines(), 3);
    EXPECT_EQ(t.page(), 3);
    EXPECT_EQ(t.x_pt(), w.pagesetup->Width() / 2);
    EXPECT_EQ(t.y_pt(), w.pagesetup->Height() / 2);
    EXPECT_EQ(t.rotation(), 90);
    // The centre button stores 2; left is stored as 1.
    EXPECT_EQ(t.justification(), 2);
    EXPECT_EQ(t.font_size(), 18);
    EXPECT_EQ(t.t_color(), QColor(200, 0, 0));
    EXPECT_EQ(t.y_size() % 3, 0); // three line heights, the empty last line included
    EXPECT_EQ(w.text_selected, 1);
    EXPECT_EQ(w.selected, 0);
    EXPECT_FALSE(w.caption_edit);
    EXPECT_FALSE(page_text::exists()); // the next opening starts afresh
}

// The second text carries a justification, a font and a size the editor cannot show as they are,
// so the test sees both what the controls fall back to and what OK then writes.
TEST_F(PageTextEditor, ChangingATextKeepsItsPlaceAndShowsItsSettings) {
    Window1& w = Window1::instance();
    addText("first");
    addText(QString("Turned") + CR + "text", 45, 7, "No Such Font", 20);
    w.text_selected = 2;
    whenShown([](page_text& e) {
        EXPECT_TRUE(Window1::instance().caption_edit);
        EXPECT_EQ(e.captionText(), QString("Turned") + CR + "text");
        EXPECT_EQ(page_text::iconName(e.bbr), "arb");
        EXPECT_EQ(page_text::iconName(e.bb0), "a0");
        EXPECT_EQ(e.rotation_slider->value(), 45);
        EXPECT_EQ(e.st_deg->Text(), "45 Deg.");
        EXPECT_EQ(page_text::iconName(e.left_bb), "ileftb"); // justification 7 opens left
        EXPECT_EQ(e.pg_sizemenu->ListIndex(), 0);            // 20 is not offered
        EXPECT_EQ(e.pg_font_menu->ListIndex(), 0);
        EXPECT_EQ(e.captionTextColour(), QColor(0, 128, 0));
        // Moving the slider by other means follows the angle, not the buttons.
        e.rotation_slider->setValue(120);
        EXPECT_EQ(e.rot_angle, 120);
        EXPECT_EQ(e.st_deg->Text(), "120 Deg.");
        e.setCaptionText("Changed");
        e.PushButton1->click();
    });
    page_text::showForSelectedText();

    const pagetext& t = *w.text_box[2];
    EXPECT_EQ(t.words(), "Changed");
    EXPECT_EQ(t.x_pt(), 40);
    EXPECT_EQ(t.y_pt(), 50);
    EXPECT_EQ(t.page(), 3);
    EXPECT_EQ(t.rotation(), 120);
    // OK writes what the controls show, not what the text had: size 20 is missing from the menu,
    // which falls back to its first entry, 9. In the same way justification 7 becomes 1.
    EXPECT_EQ(t.font_size(), 9);
    EXPECT_EQ(t.justification(), 1);
    // A change reuses the text's own slot, so neither the number in use nor the number of slots
    // grows.
    EXPECT_EQ(w.text_pointer, 2);
    EXPECT_EQ(w.text_count, 2);
    EXPECT_EQ(w.text_selected, 2);
    EXPECT_FALSE(w.caption_edit);
    EXPECT_EQ(w.text_box[1]->words(), "first");
}

// The four quarter turns each have a button; other angles press the free rotation button. 360
// counts as free, although it looks the same as 0, and the slider keeps 360.
TEST_F(PageTextEditor, RotationModesOnOpening) {
    struct Row {
        int rotation;
        const char* pressed;
        int slider;
    };
    const Row rows[] = {{0, "a0b", 0},       {90, "a90b", 90},  {180, "a180b", 180},
                        {270, "a270b", 270}, {360, "arb", 360}, {15, "arb", 15}};
    Window1& w = Window1::instance();
    for (const Row& r : rows) {
        // Setting the number in use back to 0 makes addText fill slot 1 again in each row, which
        // is the slot selected below.
        w.text_pointer = 0;
        addText("t", r.rotation);
        w.text_selected = 1;
        QString shown;
        // No row expects -1, so a row whose answer was not run fails.
        int slider = -1;
        // Capturing by reference works here because the editor opens and closes within
        // showForSelectedText, while this row's variables still exist.
        whenShown([&](page_text& e) {
            for (veluma::BevelButton* b : {e.bb0, e.bb90, e.bb180, e.bb270, e.bbr})
                if (page_text::iconName(b).endsWith('b')) shown = page_text::iconName(b);
            slider = e.rotation_slider->value();
            e.PushButton2->click();
        });
        page_text::showForSelectedText();
        EXPECT_EQ(shown, r.pressed) << r.rotation;
        EXPECT_EQ(slider, r.slider) << r.rotation;
        EXPECT_EQ(w.text_box[1]->rotation(), r.rotation); // Cancel changes nothing
        EXPECT_FALSE(w.caption_edit);
    }
}

// Removing text 2 leaves one in use, so the selection of 2 set again afterwards is stale. OK must
// compare it with text_pointer, write nothing and clear the selection.
TEST_F(PageTextEditor, OkCommitsOnlyToATextThatStillExists) {
    Window1& w = Window1::instance();
    addText("one");
    addText("two");
    w.text_selected = 2;
    whenShown([](page_text& e) {
        Window1& win = Window1::instance();
        veluma::removePageText(win, 2); // the text goes while the editor is open
        win.text_selected = 2;
        e.setCaptionText("too late");
        e.PushButton1->click();
    });
    page_text::showForSelectedText();
    EXPECT_EQ(w.text_pointer, 1);
    EXPECT_EQ(w.text_box[1]->words(), "one");
    // Removal only takes the slot out of use; its words stay, which lets the test show that "too
    // late" was not written there.
    EXPECT_EQ(w.text_box[2]->words(), "two");
    EXPECT_EQ(w.text_selected, 0);
    EXPECT_FALSE(w.caption_edit);

    // With nothing selected there is no text to open on.
    w.text_selected = 0;
    // No answer is queued, since no editor should run when the selection is 0.
    page_text::showForSelectedText();
    EXPECT_FALSE(w.caption_edit);
}

// OK with an empty caption neither blanks nor removes the selected text; it only drops the
// selection.
TEST_F(PageTextEditor, EmptyTextAndTheLimitCommitNothing) {
    Window1& w = Window1::instance();
    addText("keep me");
    w.text_selected = 1;
    whenShown([](page_text& e) {
        e.setCaptionText("");
        e.PushButton1->click();
    });
    page_text::showForSelectedText();
    EXPECT_EQ(w.text_box[1]->words(), "keep me");
    EXPECT_EQ(w.text_pointer, 1);
    EXPECT_EQ(w.text_selected, 0);

    // With the first text this makes 99 in use, the limit, so the next new text must be refused
    // with a message.
    for (int i = 2; i <= 99; ++i)
        addText(QString::number(i));
    whenShown([](page_text& e) {
        e.setCaptionText("one too many");
        e.PushButton1->click();
    });
    page_text::showForNewText();
    EXPECT_EQ(w.text_pointer, 99);
    EXPECT_TRUE(
        dialogs->messages().contains("You Have Reached The Max Number Of Text Boxes Allowed"));
    EXPECT_EQ(w.text_selected, 0);
}

TEST_F(PageTextEditor, CancelAndClosingChangeNothing) {
    Window1& w = Window1::instance();
    whenShown([](page_text& e) {
        e.setCaptionText("never");
        e.PushButton2->click();
    });
    page_text::showForNewText();
    // A run that ends without either button (the close box) is a Cancel too.
    whenShown([](page_text& e) { e.setCaptionText("nor this"); });
    page_text::showForNewText();
    EXPECT_EQ(w.text_pointer, 0);
    EXPECT_FALSE(w.caption_edit);
    EXPECT_FALSE(page_text::exists());
}

TEST_F(PageTextEditor, ColourFontAndSample) {
    Window1& w = Window1::instance();
    w.text_caption_clr = QColor(1, 2, 3);
    // The colour answers are used in the order they are queued: the first click on the colour gets
    // blue, the second gets a cancelled dialog.
    dialogs->answerColour(QColor(0, 0, 255));
    dialogs->answerColour(std::nullopt);
    QString chosenFont;
    whenShown([&](page_text& e) {
        e.pg_caption_color_MouseDown();
        EXPECT_EQ(Window1::instance().text_caption_clr, QColor(0, 0, 255));
        EXPECT_EQ(e.captionTextColour(), QColor(0, 0, 255));
        e.pg_caption_color_MouseDown(); // cancelled: the colour stays
        EXPECT_EQ(Window1::instance().text_caption_clr, QColor(0, 0, 255));

        // The sample: "Sample Text" in the text colour on the page colour.
        e.draw_sample(30);
        const veluma::Picture& s = e.Canvas1->backing();
        // The corner pixel lies clear of the centred words, so it shows the plain page colour.
        EXPECT_EQ(QColor(s.image().pixel(0, 0)), QColor(250, 240, 200));
        // Counts pixels near the blue text colour. The page (250, 240, 200) fails both limits,
        // while an edge pixel blended half and half, about (125, 120, 227), still counts.
        int ink = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (qBlue(s.image().pixel(x, y)) > 200 && qRed(s.image().pixel(x, y)) < 150) ++ink;
        EXPECT_GT(ink, 20);

        // Index 2 needs at least three fonts. A failed assertion leaves only this answer, not the
        // whole test, and the editor then ends without a button.
        ASSERT_GT(e.pg_font_menu->ListCount(), 2);
        e.pg_font_menu->setListIndex(2);
        chosenFont = e.pg_font_menu->Text();
        EXPECT_EQ(e.captionFont(), chosenFont);
        e.setCaptionText("Blue");
        e.PushButton1->click();
    });
    page_text::showForNewText();
    // OK also saves the chosen font in the preferences, where the next new text finds it.
    EXPECT_EQ(app->mPrefs->GetString("page_text_font"), chosenFont);
    ASSERT_EQ(w.text_pointer, 1);
    EXPECT_EQ(w.text_box[1]->t_color(), QColor(0, 0, 255));
    EXPECT_EQ(w.text_box[1]->font(), chosenFont);

    // The next editor opens on the remembered font.
    whenShown([&](page_text& e) {
        EXPECT_EQ(e.pg_font_menu->Text(), chosenFont);
        EXPECT_EQ(e.captionTextColour(), QColor(0, 0, 0)); // until a colour is chosen again
        e.PushButton2->click();
    });
    page_text::showForNewText();
}

// Removing T2 from T1 T2 T3 T4 closes the gap and keeps the removed slot behind those in use: T1
// T3 T4, then T2. So text_pointer drops to 3 while text_count stays at 4.
TEST_F(PageTextEditor, RemovingTheSelectedText) {
    Window1& w = Window1::instance();
    for (const char* t : {"T1", "T2", "T3", "T4"})
        addText(t);
    w.text_selected = 2;
    w.pl_remove_state = veluma::ToolAvailable;
    w.layout_remove_text();
    EXPECT_EQ(w.text_pointer, 3);
    EXPECT_EQ(w.text_count, 4);
    EXPECT_EQ(w.text_box[2]->words(), "T3");
    EXPECT_EQ(w.text_box[4]->words(), "T2");
    EXPECT_EQ(w.text_selected, 0);
    EXPECT_EQ(w.pl_remove_state, veluma::ToolUnavailable);

    // No selection, or one that names no text in use, removes nothing.
    w.pl_remove_state = veluma::ToolAvailable;
    // 0 means no selection, 4 is the slot that still holds the removed T2, and 7 lies beyond the
    // slots made. The remove tool's state must not change for these either.
    for (int stale : {0, 4, 7}) {
        w.text_selected = stale;
        w.layout_remove_text();
        EXPECT_EQ(w.text_pointer, 3) << stale;
    }
    EXPECT_EQ(w.pl_remove_state, veluma::ToolAvailable);
}

// Opening on a text, the font menu finds the text's font as every font menu
// finds a saved one: a program font name by its installed stand-in, a name
// written where the font list tagged the family with its maker by the family.
TEST_F(PageTextEditor, OpeningOnATextFindsItsFont) {
    Window1& w = Window1::instance();
    struct Row {
        const char* font;
        const char* shown;
    };
    const Row rows[] = {
        {"Liberation Serif", "Liberation Serif"},
        {"Helvetica", "Liberation Sans"},
        {"DejaVu Sans [PfEd]", "DejaVu Sans"},
    };
    for (const Row& r : rows) {
        // The texts pile up from row to row, so the slot that addText returns is used as the
        // selection instead of a fixed number.
        w.text_selected = addText("words", 0, 1, r.font);
        QString shown;
        whenShown([&](page_text& e) {
            shown = e.pg_font_menu->Text();
            e.PushButton2->click();
        });
        page_text::showForSelectedText();
        EXPECT_EQ(shown.toStdString(), r.shown) << r.font;
    }
}

TEST_F(PageTextEditor, DefaultFontNameOpensOnItsInstalledFont) {
    app->mPrefs->PutString("page_text_font", "Geneva");
    QString shown;
    whenShown([&](page_text& e) {
        shown = e.pg_font_menu->Text();
        e.PushButton2->click();
    });
    page_text::showForNewText();
    EXPECT_EQ(shown, "DejaVu Sans");
}
