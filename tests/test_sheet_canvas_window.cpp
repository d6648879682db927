// The Contact Sheet page in the main window: the preview's placement, presses
// and drags on the sheet, the context menus and image commands on the display
// order, the Image Rotation choice, and the option controls' stored values.

#include <cmath>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/my_app.h"
#include "contactsheet/sheet_canvas.h"
#include "contactsheet/sheet_run.h"
#include "effects/shadow_window.h"
#include "effects/water_mark_dialog.h"
#include "mainwindow/window1.h"
#include "prefs/pref_container.h"
#include "support/test_support.h"
#include "text/caption_warning.h"
#include "text/caption_window.h"

using namespace veluma;
using testing_support::ShellTest;

namespace {

// Gives each test a fresh application with its preferences and the main window, plus helpers that
// load images, aim at cells and read the display order. Many tests call the window's handlers
// directly instead of sending events, so the order of press, drag and release is up to the test.
class SheetWindow : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<MyApp>();
        // The preferences must be in place before the first call of Window1::instance(), because
        // the window takes its stored choices from them while it is being built.
        app->mPrefs = app->MakePreferences();
        app->mPrefs->Read();
        // contextualPress is shared by the whole program. The replacement captures this fixture,
        // so TearDown has to put the saved function back before the fixture goes away.
        savedContextual = contextualPress;
        contextualPress = [this] { return contextual; };
        w = &Window1::instance();
    }
    void TearDown() override {
        contextualPress = savedContextual;
        // The dialogs are single instances that outlive the test that opened them. Testing
        // exists() first matters because instance() would otherwise create the window just to
        // delete it.
        if (shadow_window::exists()) shadow_window::destroyInstance();
        if (captionwindow::exists()) captionwindow::destroyInstance();
        if (WaterMark::exists()) WaterMark::destroyInstance();
        if (caption_warning::exists()) delete &caption_warning::instance();
        ShellTest::TearDown();
        // The application goes last, after the base class has finished, so that its teardown still
        // runs with the application object alive.
        app.reset();
    }

    // n images named P, Q, R ... by image number, previews of the given sizes.
    void load(int n, QSize preview = QSize(450, 300)) {
        for (int i = 1; i <= n; ++i) {
            const QString file = home->path() + QStringLiteral("/img%1.png").arg(i);
            // A failed ASSERT here leaves only load, not the calling test, and the image count is
            // then never updated.
            ASSERT_TRUE(testing_support::writeImage(file, 30, 20));
            storeImageFile(*w, i, file);
            w->Thumb_buff[i] =
                veluma::HeldPreview::hold(veluma::Picture(preview.width(), preview.height()));
        }
        // The count has to be set before the display order is reset for these images. Slots are
        // numbered from 1, and slot 0 stands for no image in the selection.
        w->I_count = n;
        w->image_ready = n > 0;
        resetDisplayOrder(*w);
    }
    // Spells the sheet as one letter per position. thumb_order maps a display position to an image
    // number, so image 1 is P wherever it stands, and "PRSTQ" means that image 2 has moved to
    // position 5.
    QString order() const {
        QString s;
        for (int p = 1; p <= w->I_count; ++p)
            s += QChar('P' + w->thumb_order[p] - 1);
        return s;
    }
    // Turns letters back into image numbers, the reverse of order(): Q is 'Q' - 'P' + 1 = 2. It
    // only sets the flags; the display order follows when thumb_sort runs.
    void suppress(const QString& letters) {
        for (QChar c : letters)
            w->suppress_thumb[c.unicode() - 'P' + 1] = true;
    }
    // The centre of the cell in row i and column j of the sheet shown.
    QPoint centre(int i, int j) const {
        // The layout and unit are fetched on each call, so the point fits the grid set at that
        // moment. Take centres after grid() and not before it, or they belong to the old cells.
        const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(*w);
        const contactsheet::CanvasCell c =
            contactsheet::canvas_cell(sheet.layout, i, j, sheet.unit);
        return {c.x + int(c.width() / 2), c.y + int(c.height() / 2)};
    }
    // Takes row indices of the two lists, not counts. Index 1 gives 2 rows and index 2 gives 3
    // columns, but further down the list the two differ by more than one.
    void grid(int rowsRow, int colsRow) {
        w->cs_rows->setListIndex(rowsRow);
        w->cs_cols->setListIndex(colsRow);
    }
    void choose(BevelButton* b, int row) { b->rowMenu()->actions().at(row)->trigger(); }
    // Reads the preferences file from disk, which shows that a choice was saved and not just held
    // in memory. If the file can't be opened the text is empty, so a search in it fails instead of
    // crashing.
    QString fileText() const {
        QFile f(home->configFolder() + "/Veluma Preferences");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
    bool contextual = false;
    std::function<bool()> savedContextual;
};

} // namespace

TEST_F(SheetWindow, PreviewSitsLeftOfTheOptionsOnItsPaper) {
    w->setup_canvas1();
    const QRect paper = w->paper1_L->geometry();
    // The canvas position is relative to the paper, so it is mapped to the window content before
    // it can be compared with the paper's own geometry.
    const QPoint canvasTopLeft = w->paper1_L->mapTo(w->content, w->contact_sheet_cv->pos());
    EXPECT_GE(paper.left(), 26);
    EXPECT_LE(paper.right(), w->cs_options_group->x() - 17);
    EXPECT_GE(paper.top(), 35);
    EXPECT_TRUE(paper.contains(QRect(canvasTopLeft, w->contact_sheet_cv->size())));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height. The + 1
    // therefore means that the scroll bar touches the paper with no gap or overlap.
    EXPECT_EQ(w->contact_sheet_sb->geometry().top(), paper.bottom() + 1);
    EXPECT_EQ(w->contact_sheet_sb->width(), paper.width());
    EXPECT_TRUE(w->c_scale->Text().startsWith("Scale "));
    EXPECT_EQ(w->c_scale->geometry().right(), w->contact_sheet_sb->geometry().right());
}

// A press selects the cell the canvas shows under it, across the whole width
// of a wide sheet: a pixel just outside the last column, in the gap before
// it or past the page's edge, selects nothing.
TEST_F(SheetWindow, APressJustOutsideTheLastColumnSelectsNothing) {
    w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::Tabloid), QPageLayout::Landscape,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    load(7);
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->setup_canvas1();
    // One row of seven puts image 7 in the last column. The margins are zero and the boxes for
    // bands, insets and square cells are off, so that the columns fill the width of the page.
    w->row_cnt = 1;
    w->col_cnt = 7;
    w->contact_gap = 5;
    w->margin_top = w->margin_bottom = w->margin_left = w->margin_right = 0;
    for (CheckBox* box : {w->cs_punch_off, w->cs_page_caption, w->cs_path_name, w->cs_page_number,
                          w->cs_page_color, w->cs_background, w->cs_square_bounds})
        box->setValue(false);
    // Where the canvas shows the last column: the page picture, points across,
    // stretched over the canvas's width.
    const contactsheet::ShownSheet sheet = contactsheet::shown_sheet(*w);
    // This ratio is worked out from the canvas and page widths instead of sheet.unit, so the test
    // doesn't rely on the conversion it checks.
    const double across = double(w->contact_sheet_cv->width()) / w->pagesetup->Width();
    const contactsheet::CellOrigin o = contactsheet::cell_origin(sheet.layout, 1, 7);
    const int left = int(std::ceil(o.x * across)); // the first pixel wholly in the column
    const int y = w->contact_sheet_cv->height() / 2;
    const struct {
        int x, selected;
    } presses[] = {{left - 1, 0}, {left + 1, 7}, {w->contact_sheet_cv->width() - 2, 7}};
    for (const auto& p : presses) {
        // Cleared before each press, so a selection left by the press before can't pass for a hit.
        // The clicks go through the widget as real mouse events, unlike the direct handler calls
        // in other tests.
        w->selected_thumb = 0;
        QTest::mouseClick(w->contact_sheet_cv, Qt::LeftButton, {}, QPoint(p.x, y));
        EXPECT_EQ(w->selected_thumb, p.selected)
            << "a press at x " << p.x << ", the column from " << o.x * across;
    }
}

TEST_F(SheetWindow, PaperIsWhiteWithAOnePixelOutline) {
    w->setup_canvas1();
    // The paint handler is called directly and its pixels are read back. The middle of each side
    // must be black, and the points one pixel in from two opposite corners must be white, which
    // limits the outline to one pixel.
    w->paper1_L_Paint(w->paper1_L->graphics());
    const Graphics& g = w->paper1_L->graphics();
    const int wd = w->paper1_L->width(), ht = w->paper1_L->height();
    EXPECT_EQ(g.Pixel(wd / 2, 0), QColor(0, 0, 0));
    EXPECT_EQ(g.Pixel(wd / 2, ht - 1), QColor(0, 0, 0));
    EXPECT_EQ(g.Pixel(0, ht / 2), QColor(0, 0, 0));
    EXPECT_EQ(g.Pixel(wd - 1, ht / 2), QColor(0, 0, 0));
    EXPECT_EQ(g.Pixel(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(g.Pixel(wd - 2, ht - 2), QColor(255, 255, 255));
}

TEST_F(SheetWindow, WheelPagesOnlyAnEnabledScrollBar) {
    w->contact_sheet_sb->setRange(0, 2);
    w->contact_sheet_sb->setValue(1);
    w->contact_sheet_sb->setEnabled(true);
    EXPECT_FALSE(w->contact_sheet_cv_MouseWheel(5, 5, 0, 1));
    EXPECT_EQ(w->contact_sheet_sb->value(), 2);
    w->contact_sheet_cv_MouseWheel(5, 5, 0, 1);
    EXPECT_EQ(w->contact_sheet_sb->value(), 2); // stays on the last sheet
    w->contact_sheet_sb->setEnabled(false);
    // The value is at the top of its range, so a step of -1 would show if the disabled bar still
    // reacted. A step of 1 would prove nothing, because the range already stops it.
    w->contact_sheet_cv_MouseWheel(5, 5, 0, -1);
    EXPECT_EQ(w->contact_sheet_sb->value(), 2);
}

TEST_F(SheetWindow, StatusHintWhileOverTheCanvas) {
    w->status->setTextPlain("before");
    w->contact_sheet_cv_MouseEnter();
    EXPECT_EQ(w->status->Text(),
              "Single Click to select an image, Control Click over an image for Popup Menu, "
              "Click and Drag to reorder images");
    // Leaving clears the line; the text from before the pointer entered is not brought back.
    w->contact_sheet_cv_MouseExit();
    EXPECT_EQ(w->status->Text(), "");
}

TEST_F(SheetWindow, DragMovesTheImageToTheDropCell) {
    load(6);
    grid(1, 2); // 2 rows, 3 columns
    // With three columns, row 2 column 2 is position 3 + 2 = 5.
    const QPoint p2 = centre(1, 2), p5 = centre(2, 2);
    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p2.x(), p2.y()));
    EXPECT_EQ(w->selected_thumb, 2);
    EXPECT_TRUE(w->contact_mouse_down);
    EXPECT_TRUE(w->do_return_true);
    ASSERT_TRUE(w->highlighted_image);
    EXPECT_EQ(w->highlighted_image->Width(), w->box_width);
    w->contact_sheet_cv_MouseDrag(p5.x(), p5.y());
    w->contact_sheet_cv_MouseUp(p5.x(), p5.y());
    // The dragged image is taken out and put in at the drop position, not swapped. Q leaves
    // position 2, R, S and T each move up one, and Q lands at 5, with the selection following it
    // there.
    EXPECT_EQ(order(), "PRSTQU");
    EXPECT_EQ(w->selected_thumb, 5);
    EXPECT_FALSE(w->contact_mouse_down);

    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p5.x(), p5.y()));
    // No drag call comes in between this time: the release point alone decides where the image
    // goes.
    w->contact_sheet_cv_MouseUp(p2.x(), p2.y());
    EXPECT_EQ(order(), "PQRSTU");
    EXPECT_EQ(w->selected_thumb, 2);

    // Pressing and releasing on one cell changes nothing and keeps the selection.
    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p2.x(), p2.y()));
    w->contact_sheet_cv_MouseUp(p2.x() + 1, p2.y());
    EXPECT_EQ(order(), "PQRSTU");
    EXPECT_EQ(w->selected_thumb, 2);
}

TEST_F(SheetWindow, ReleaseOutsideAnImageCellKeepsOrderAndSelection) {
    load(7);
    grid(1, 2);
    // Two rows of three hold six images, so the seventh needs a second sheet. The scroll bar
    // counts from 0, which makes value 1 the second sheet, and its first cell is position 7.
    w->contact_sheet_sb->setRange(0, 1);
    w->contact_sheet_sb->setValue(1); // sheet 2: only position 7 holds an image
    const QPoint p7 = centre(1, 1), p8 = centre(1, 2);
    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p7.x(), p7.y()));
    EXPECT_EQ(w->selected_thumb, 7);
    // Position 8 is a real cell on the sheet but has no image, so it isn't a drop target, and the
    // image stays where it was.
    w->contact_sheet_cv_MouseUp(p8.x(), p8.y());
    EXPECT_EQ(order(), "PQRSTUV");
    EXPECT_EQ(w->selected_thumb, 7);

    // A press on an empty cell selects nothing and starts no drag.
    EXPECT_FALSE(w->contact_sheet_cv_MouseDown(p8.x(), p8.y()));
    EXPECT_EQ(w->selected_thumb, 0);

    // A release on the margin left of every cell.
    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p7.x(), p7.y()));
    w->contact_sheet_cv_MouseUp(0, p7.y());
    EXPECT_EQ(w->selected_thumb, 7);
    EXPECT_EQ(order(), "PQRSTUV");
}

TEST_F(SheetWindow, ContextClickOpensTheMenuOfTheCell) {
    load(4);
    grid(1, 1); // 2 x 2
    contextual = true;
    const QPoint p2 = centre(1, 2);
    // The answer has to be queued before the press, because the menu opens and is answered inside
    // the press handler.
    dialogs->answerMenu("Suppress Image");
    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p2.x(), p2.y()));
    EXPECT_FALSE(w->do_return_true);
    EXPECT_FALSE(w->contact_mouse_down);
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_TRUE(dialogs->asked().back().text.startsWith(
        "Suppress Image|Suppress All Images|-|Enable Image"));
    // Suppressing moves the image behind the ones still enabled, so Q goes from position 2 to 4.
    EXPECT_EQ(order(), "PRSQ");
    EXPECT_TRUE(w->suppress_thumb[2]);
    // The release that follows does nothing.
    w->contact_sheet_cv_MouseUp(centre(1, 1).x(), centre(1, 1).y());
    EXPECT_EQ(order(), "PRSQ");

    // The suppressed cell (position 4) gets the other menu.
    const QPoint p4 = centre(2, 2);
    dialogs->answerMenu("Enable Image");
    ASSERT_TRUE(w->contact_sheet_cv_MouseDown(p4.x(), p4.y()));
    EXPECT_TRUE(
        dialogs->asked().back().text.startsWith("Enable Image|Enable All Images|-|Suppress Image"));
    EXPECT_FALSE(w->suppress_thumb[2]);

    // A context click on no cell opens nothing.
    const size_t asked = dialogs->asked().size();
    EXPECT_FALSE(w->contact_sheet_cv_MouseDown(0, 0));
    EXPECT_EQ(dialogs->asked().size(), asked);
}

TEST_F(SheetWindow, CommandsOnTheDisplayOrder) {
    // The selected column is a display position, not an image number. Enabled images stand before
    // suppressed ones, and the moves keep to that: with S suppressed, "Move Backward" leaves R at
    // position 3, and "Move To Back" puts P at 3, not 4. Enabling T at position 5 lifts it over
    // the suppressed S.
    const struct {
        int count;
        const char* suppressed;
        int selected;
        const char* command;
        const char* order;
    } rows[] = {
        {5, "", 2, "Suppress Image", "PRSTQ"},
        {5, "ST", 5, "Enable Image", "PQRTS"},
        {4, "S", 3, "Move Backward", "PQRS"},
        {4, "S", 1, "Move To Back", "QRPS"},
        {5, "", 1, "Move Forward", "PQRST"},
        {5, "", 5, "Move Backward", "PQRST"},
        {5, "", 3, "Move Forward", "PRQST"},
        {5, "", 4, "Move To Front", "SPQRT"},
        {4, "S", 4, "Move To Front", "PQRS"}, // a suppressed image does not move
        {5, "", 3, "Suppress All Images", "PQRST"},
        {5, "", 0, "Suppress Image", "PQRST"}, // no selection, no change
        {5, "", 2, "No Such Command", "PQRST"},
    };
    for (const auto& r : rows) {
        load(r.count);
        // Five slots are cleared even when a row loads four images, so that no suppression carries
        // over from the row before.
        for (int i = 1; i <= 5; ++i)
            w->suppress_thumb[i] = false;
        suppress(QString::fromLatin1(r.suppressed));
        // The sort comes before the selection because the position in the row refers to the order
        // with suppressed images at the end.
        w->thumb_sort();
        w->selected_thumb = r.selected;
        w->menu_handle_contact(QString::fromLatin1(r.command));
        EXPECT_EQ(order().toStdString(), r.order) << r.command << " at " << r.selected;
        EXPECT_EQ(w->selected_thumb, 0) << r.command;
    }
    load(5);
    // The two commands for all images work with no image selected.
    w->menu_handle_contact("Suppress All Images");
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(w->suppress_thumb[i]);
    w->menu_handle_contact("Enable All Images");
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w->suppress_thumb[i]);
}

TEST_F(SheetWindow, RotationCommandsKeepTheSelectionAndChooseCustom) {
    load(3);
    w->cs_rotation_default->setValue(true);
    w->selected_thumb = 2;
    w->menu_handle_contact("Rotate 90 CCW");
    // The rotation counts quarter turns, clockwise positive. The value is a running sum, so two
    // half turns add up to 4 and one more quarter makes 5; code that reads it must cope with
    // values beyond a full turn.
    EXPECT_EQ(w->image_rotation[2], -1);
    EXPECT_EQ(w->selected_thumb, 2);
    EXPECT_TRUE(w->cs_rotation_custom->Value());
    w->image_rotation[2] = 0;
    w->menu_handle_contact("Rotate 180");
    w->menu_handle_contact("Rotate 180");
    EXPECT_EQ(w->image_rotation[2], 4); // not reduced
    w->menu_handle_contact("Rotate 90 CW");
    EXPECT_EQ(w->image_rotation[2], 5);
    EXPECT_EQ(w->image_rotation[1], 0);

    // Unlike the rotation commands, which keep the image selected so they can be repeated, this
    // one ends with no selection.
    w->menu_handle_contact("Hi Res Preview");
    EXPECT_EQ(w->selected_thumb, 0);
}

TEST_F(SheetWindow, ExifCaptionsWithoutExifData) {
    load(2);
    w->thumb_caption[1] = "typed by hand";
    w->menu_handle_contact("EXIF Data In Image Captions");
    // Each caption is replaced, including the one typed by hand, and a value that is lacking reads
    // n/a.
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(w->thumb_caption[i], "Exp=n/a   fstop=n/a   FL=n/a");
}

TEST_F(SheetWindow, ImageRotationChoice) {
    load(3);
    w->Thumb_buff[1] = veluma::HeldPreview::hold(veluma::Picture(600, 400));
    w->Thumb_buff[2] = veluma::HeldPreview::hold(veluma::Picture(400, 600));
    w->Thumb_buff[3] = veluma::HeldPreview::hold(veluma::Picture(500, 500));
    auto rotations = [this] {
        return QString("%1 %2 %3")
            .arg(w->image_rotation[1])
            .arg(w->image_rotation[2])
            .arg(w->image_rotation[3]);
    };
    // The three previews are wide, tall and square. The square one is turned for tall but left
    // alone for wide, so equal sides count as wide in both choices.
    w->cs_rotation_tall->setValue(true);
    EXPECT_EQ(rotations(), "-1 0 -1");
    w->cs_rotation_wide->setValue(true);
    EXPECT_EQ(rotations(), "0 -1 0");
    // A turn set by hand shows that the default choice resets each image to 0. Custom, further
    // down, leaves the 3 of the third image as it is.
    w->image_rotation[1] = 2;
    w->cs_rotation_default->setValue(true);
    EXPECT_EQ(rotations(), "0 0 0");
    w->image_rotation[3] = 3;
    w->cs_rotation_custom->setValue(true);
    EXPECT_EQ(rotations(), "0 0 3");
}

TEST_F(SheetWindow, MenuOptionsOfAFirstStart) {
    EXPECT_EQ(w->row_cnt, 3);
    EXPECT_EQ(w->col_cnt, 2);
    EXPECT_EQ(w->contact_gap, 8);
    EXPECT_EQ(w->imagename_location, "Left");
    EXPECT_EQ(w->cs_imagename_location->Caption(), " Left");
    EXPECT_EQ(w->contact_caption_size, 9);
    EXPECT_EQ(w->pathname_size, 7);
    EXPECT_EQ(w->contact_punch_location, "Left");
    EXPECT_EQ(w->cs_border_size_menu->Caption(), " 8");
    // The caption position is held as a menu row, with 1 for Center, while the captions on the
    // buttons are the row text with a blank in front.
    EXPECT_EQ(w->cs_image_caption_position, 1);
    EXPECT_EQ(w->cs_caption_position->Caption(), " Center");
    EXPECT_EQ(w->cs_image_caption_size, 15);
    EXPECT_EQ(w->cs_imagename_font->Caption(), "Font");
    EXPECT_FALSE(w->contact_caption_font.isEmpty());
    EXPECT_TRUE(w->cs_square_bounds->Value());
    EXPECT_FALSE(w->cs_punch_off->Value());
    EXPECT_EQ(w->cs_start_number->Text(), "1");
}

TEST_F(SheetWindow, MenuChoicesAreStoredAsRowIndices) {
    w->contact_sheet_sb->setRange(0, 3);
    w->contact_sheet_sb->setValue(2);
    w->cs_rows->setListIndex(10);
    // The preference keeps the list index 10 while the window works with the 15 rows it stands
    // for. Changing the list's entries would change the meaning of stored settings.
    EXPECT_EQ(w->row_cnt, 15);
    EXPECT_EQ(app->mPrefs->GetInteger("cs_rows"), 10);
    // A new number of rows changes which images fall on which sheet, so the view goes back to the
    // first one.
    EXPECT_EQ(w->contact_sheet_sb->value(), 0);
    w->contact_sheet_sb->setValue(2);
    w->cs_gap->setListIndex(8);
    EXPECT_EQ(w->contact_gap, 36);
    EXPECT_EQ(app->mPrefs->GetInteger("cs_gap"), 8);
    EXPECT_EQ(w->contact_sheet_sb->value(), 2); // the gap keeps the sheet shown
    w->cs_gap->setListIndex(0);
    EXPECT_EQ(w->contact_gap, 0);
    // An index of -1 means no row is chosen and gives a gap of 1, which differs from row 0 with
    // its real gap of 0.
    w->cs_gap->setListIndex(-1);
    EXPECT_EQ(w->contact_gap, 1);

    choose(w->cs_punch_location, 2);
    EXPECT_EQ(w->contact_punch_location, "Book");
    EXPECT_EQ(w->cs_punch_location->Caption(), " Book");
    EXPECT_EQ(app->mPrefs->GetInteger("cs_punch_location"), 2);
    choose(w->cs_border_size_menu, 2);
    EXPECT_EQ(w->cs_border_size, 12);
    EXPECT_EQ(app->mPrefs->GetInteger("cs_border_size"), 2);
    // The menu button stores under the name of the setting, not under its own control name.
    EXPECT_FALSE(app->mPrefs->Exists("cs_border_size_menu"));
    choose(w->cs_caption_position, 0);
    EXPECT_EQ(w->cs_image_caption_position, 0);
    choose(w->cs_caption_size, 6);
    EXPECT_EQ(w->cs_image_caption_size, 21);
    choose(w->cs_caption_font, 0);
    // Fonts are stored by name and not by row, unlike the other menus.
    EXPECT_EQ(app->mPrefs->GetString("cs_caption_font"), w->cs_caption_font->List(0));
    EXPECT_EQ(w->cs_image_caption_font, w->cs_caption_font->List(0));
    EXPECT_TRUE(fileText().contains("cs_caption_font"));
}

TEST_F(SheetWindow, StoredChoicesComeBackAndBadRowsFallBack) {
    app->mPrefs->PutInteger("cs_rows", 0);
    app->mPrefs->PutInteger("cs_cols", 99);
    app->mPrefs->PutInteger("cs_caption_size", -3);
    app->mPrefs->PutString("cs_imagename_font", "No Such Font Family");
    // The window is rebuilt so that it reads the stored values again. The old pointer is no longer
    // valid after this, so w must be fetched anew.
    Window1::destroyInstance();
    w = &Window1::instance();
    EXPECT_EQ(w->row_cnt, 1);
    EXPECT_EQ(w->col_cnt, 2); // an index outside the rows gives the default row
    EXPECT_EQ(w->cs_image_caption_size, 15);
    EXPECT_EQ(w->cs_imagename_font->MenuValue(), 0);
    EXPECT_EQ(w->contact_caption_font, w->cs_imagename_font->List(0));
    // The fallback font is used in the window only; the stored name is left untouched.
    EXPECT_EQ(app->mPrefs->GetString("cs_imagename_font"), "No Such Font Family");
}

TEST_F(SheetWindow, PlainBoxesStoreEveryChange) {
    w->cs_image_name->setValue(true);
    EXPECT_TRUE(app->mPrefs->GetBoolean("cs_image_name"));
    EXPECT_TRUE(fileText().contains("cs_image_name"));
    w->cs_image_name->setValue(false);
    EXPECT_FALSE(app->mPrefs->GetBoolean("cs_image_name"));
    w->bkgnd_image_needs_refresh = false;
    w->cs_punch_off->setValue(true);
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
    EXPECT_TRUE(app->mPrefs->GetBoolean("cs_punch_off"));
}

TEST_F(SheetWindow, PageColourPickerAndItsCancel) {
    w->cs_background_clr = QColor(10, 20, 30);
    // With no colour answer queued the picker counts as cancelled. The box stays on, and the
    // colour already in use is written to the preferences.
    w->cs_page_color->setValue(true); // picker cancelled
    EXPECT_TRUE(w->cs_page_color->Value());
    EXPECT_EQ(w->cs_background_clr, QColor(10, 20, 30));
    EXPECT_EQ(app->mPrefs->GetString("cs_background_clr"), "10,20,30");
    dialogs->answerColour(QColor(1, 2, 3));
    // The box is already on, but setting it again still opens the picker.
    w->cs_page_color->setValue(true);
    EXPECT_EQ(app->mPrefs->GetString("cs_background_clr"), "1,2,3");
    // Turning the box off resets the colour to white and stores that too, so the chosen colour is
    // not remembered.
    w->cs_page_color->setValue(false);
    EXPECT_EQ(w->cs_background_clr, QColor(255, 255, 255));
    EXPECT_EQ(app->mPrefs->GetString("cs_background_clr"), "255,255,255");
    EXPECT_FALSE(app->mPrefs->GetBoolean("cs_page_color"));
}

TEST_F(SheetWindow, DialogBoxesAreSilentWhileLoading) {
    dialogs->clear();
    // While loading is set, changing these boxes must neither ask anything nor store a value. The
    // preferences are therefore still false although the boxes are on.
    w->loading = true;
    for (CheckBox* b : {w->cs_page_caption, w->cs_page_color, w->cs_watermark, w->cs_background})
        b->setValue(true);
    w->loading = false;
    EXPECT_TRUE(dialogs->asked().empty());
    for (const char* n : {"cs_page_caption", "cs_page_color", "cs_watermark", "cs_background"})
        EXPECT_FALSE(app->mPrefs->GetBoolean(n)) << n;
}

TEST_F(SheetWindow, CaptionAndWatermarkBoxesOpenTheirDialogs) {
    w->cs_page_caption->setValue(true);
    EXPECT_TRUE(app->mPrefs->GetBoolean("cs_page_caption"));
    ASSERT_TRUE(captionwindow::exists());
    EXPECT_TRUE(captionwindow::instance().isVisible());
    // The sub caption shapes the sheet only while the page caption is on.
    captionwindow::instance().pg_sub_caption->setValue(true);
    EXPECT_TRUE(contactsheet::layout_input(*w, 1).sub_caption);
    // With loading set, the box changes without running its action, so the caption window and its
    // sub caption stay as they were. What changes the layout is the state of the page caption box
    // alone.
    w->loading = true;
    w->cs_page_caption->setValue(false);
    w->loading = false;
    EXPECT_FALSE(contactsheet::layout_input(*w, 1).sub_caption);

    w->cs_watermark->setValue(true);
    ASSERT_TRUE(WaterMark::exists());
    EXPECT_TRUE(WaterMark::instance().isVisible());
    EXPECT_TRUE(app->mPrefs->GetBoolean("cs_watermark"));

    load(2);
    w->thumb_caption[1] = "kept until Continue";
    // The command only opens the warning; the captions must survive until it is confirmed.
    w->menu_handle_contact("Clear Image Captions");
    EXPECT_TRUE(caption_warning::exists());
    EXPECT_EQ(w->thumb_caption[1], "kept until Continue");
}

TEST_F(SheetWindow, BackgroundBoxStoresBeforeItsDialog) {
    bool storedWhenShown = false;
    // This runs while the dialog is open, so it records what had been done by then: the choice is
    // stored and do_window_draw is cleared. The flag is set to true beforehand because the check
    // would mean nothing otherwise.
    dialogs->answerModal([this, &storedWhenShown](QDialog&) {
        storedWhenShown = app->mPrefs->GetBoolean("cs_background") && !w->do_window_draw;
        return 0;
    });
    w->do_window_draw = true;
    w->cs_background->setValue(true);
    EXPECT_TRUE(storedWhenShown);
    w->cs_background->setValue(false);
    EXPECT_FALSE(app->mPrefs->GetBoolean("cs_background"));
    EXPECT_TRUE(w->bkgnd_image_needs_refresh);
}

TEST_F(SheetWindow, SwatchesStoreTheirColours) {
    EXPECT_EQ(w->cs_image_caption_clr, QColor(0, 0, 0));
    EXPECT_FALSE(w->border_canvas_MouseDown(3, 3)); // cancelled: the same colour again
    // A cancelled picker hands back the current colour, and it is stored all the same.
    EXPECT_EQ(app->mPrefs->GetString("cs_border_color"), QString("%1,%2,%3")
                                                             .arg(w->cs_border_color.red())
                                                             .arg(w->cs_border_color.green())
                                                             .arg(w->cs_border_color.blue()));
    dialogs->answerColour(QColor(200, 100, 50));
    EXPECT_FALSE(w->cs_caption_clr_MouseDown(0, 0));
    EXPECT_EQ(w->cs_image_caption_clr, QColor(200, 100, 50));
    // The colour is stored as "red,green,blue" text, under a key that differs from the name of the
    // field.
    EXPECT_EQ(app->mPrefs->GetString("cs_caption_color"), "200,100,50");
    dialogs->answerColour(QColor(9, 8, 7));
    w->keyline_canvas_MouseDown(0, 0);
    EXPECT_EQ(app->mPrefs->GetString("cs_keyline_color"), "9,8,7");
    w->keyline_canvas_Paint(w->keyline_canvas->graphics());
    EXPECT_EQ(w->keyline_canvas->graphics().Pixel(0, 0), QColor(9, 8, 7));
}

TEST_F(SheetWindow, StartNumberTakesDigitsOnly) {
    const struct {
        // True means the key is dropped before it reaches the field. Digits pass, and so do codes
        // 8, 9 and 13, so that editing and leaving the field still work.
        QString key;
        bool swallowed;
    } rows[] = {{"7", false},
                {"0", false},
                {"9", false},
                {QString(QChar(8)), false},
                {QString(QChar(9)), false},
                {QString(QChar(13)), false},
                {"a", true},
                {"-", true},
                {".", true},
                {" ", true},
                {QString(QChar(28)), true},
                {QString(QChar(127)), true},
                {QString(QChar(27)), true}};
    for (const auto& r : rows)
        EXPECT_EQ(w->cs_start_number_KeyDown(r.key), r.swallowed) << int(r.key[0].unicode());
    w->cs_start_number->setTextValue("007");
    // The number is kept as text, so leading zeros survive. Emptying the field stores an empty
    // entry and does not remove the key.
    EXPECT_EQ(app->mPrefs->GetString("cs_start_number"), "007");
    w->cs_start_number->setTextValue("");
    EXPECT_EQ(app->mPrefs->GetString("cs_start_number"), "");
    EXPECT_TRUE(app->mPrefs->Exists("cs_start_number"));
}

TEST_F(SheetWindow, ShadowOptionsOpenWithTheWindowsSettings) {
    // Both values are set before the window opens, since it takes its controls from them: 0.25
    // selects density row 1, and -10 selects the first row of the menu.
    w->cs_shadow_lsb = 0.25;
    w->cs_shadow_ls = -10;
    w->BevelButton2_Action();
    shadow_window& d = shadow_window::instance();
    EXPECT_EQ(d.new_shadow_call, "CONTACT");
    EXPECT_EQ(d.density->ListIndex(), 1);
    EXPECT_EQ(d.ls_butt->MenuValue(), 0);
    EXPECT_EQ(d.ls_butt->Caption(), " -10");
    EXPECT_EQ(d.new_ls_butt_value, -10);
}
