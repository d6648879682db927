// The main window's state structs on their own: construction values, array
// bounds, and the helpers that keep the state's rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "contactsheet/contact_sheet_state.h"
#include "effects/page_appearance_state.h"
#include "eventlayout/event_layout_state.h"
#include "images/image_set_state.h"
#include "pagelayout/page_layout_state.h"
#include "text/page_text_state.h"

using namespace veluma;

// The template argument is the highest index, not a length, so 2048 gives 2049 elements. Square
// brackets and parentheses reach the same element, and an index outside 0 to 2048 throws instead
// of touching memory.
TEST(FixedArray, IndexesRunFromZeroToTheUpperBoundAndNoFurther) {
    FixedArray<int, 2048> a;
    EXPECT_EQ(a.size(), 2049);
    EXPECT_EQ(a.Ubound(), 2048);
    a[2048] = 7;
    EXPECT_EQ(a(2048), 7);
    // This element was never assigned, and the array was declared without an initialiser, so the
    // zero comes from the type itself.
    EXPECT_EQ(a[0], 0);
    EXPECT_THROW(a[2049], std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
}

TEST(ImageSetState, StartsEmptyWithTheArraysDimensioned) {
    auto s = std::make_unique<ImageSetState>();
    EXPECT_EQ(s->I_count, 0);
    EXPECT_FALSE(s->image_ready);
    EXPECT_TRUE(s->First_Open_Picture);
    EXPECT_EQ(s->thumb_res, 0);
    // Samples the unused-looking slot 0, the first slot, one in the middle and the upper bound.
    for (int i : {0, 1, 1024, 2048}) {
        EXPECT_TRUE(s->g_file[i].isEmpty());
        EXPECT_TRUE(s->g_file2[i].isEmpty());
        EXPECT_EQ(s->Thumb_buff[i], nullptr);
        EXPECT_EQ(s->thumb_order[i], 0);
        EXPECT_EQ(s->thumb_grade[i], 0);
        EXPECT_EQ(s->image_rotation[i], 0);
        EXPECT_FALSE(s->suppress_thumb[i]);
    }
    EXPECT_EQ(s->thumb_order.size(), 2049);
    EXPECT_THROW(s->thumb_grade[2049], std::out_of_range);
}

// Any stored integer is folded into 0 to 3 turns. In C++ -7 % 4 is -3, so a plain remainder is not
// enough: -3 has to come out as 1. turnsAcross holds for the rows whose turns are odd, where width
// and height change places.
TEST(ImageSetState, RotationStandsForItsValueModuloFourOfEitherSign) {
    struct Row {
        int stored, clockwise;
        bool across;
    };
    // 1 and -3 are a quarter turn clockwise, 2 and -2 a half turn, 3 and -1 counter-clockwise.
    const Row rows[] = {{0, 0, false},  {1, 1, true},   {-3, 1, true}, {2, 2, false},
                        {-2, 2, false}, {6, 2, false},  {3, 3, true},  {-1, 3, true},
                        {4, 0, false},  {-4, 0, false}, {5, 1, true},  {-7, 1, true}};
    for (const Row& r : rows) {
        EXPECT_EQ(clockwiseTurns(r.stored), r.clockwise) << r.stored;
        EXPECT_EQ(turnsAcross(r.stored), r.across) << r.stored;
    }
}

// The check covers positions 1 to I_count, which must hold each of the numbers 1 to I_count once.
TEST(ImageSetState, DisplayOrderPermutationCheck) {
    auto s = std::make_unique<ImageSetState>();
    // Every slot looked at here holds its own index, up to the last, although I_count is still 0.
    resetDisplayOrder(*s, 0);
    EXPECT_EQ(s->thumb_order[0], 0);
    EXPECT_EQ(s->thumb_order[2048], 2048);
    EXPECT_TRUE(displayOrderIsPermutation(*s)); // the empty set

    s->I_count = 5;
    std::vector<int> order = {3, 1, 5, 2, 4};
    for (int p = 1; p <= 5; ++p)
        s->thumb_order[p] = order[p - 1];
    EXPECT_TRUE(displayOrderIsPermutation(*s));

    // Slot 2 held the only 1, so each of the three values tried here also leaves 1 missing while
    // the other four slots stay valid.
    s->thumb_order[2] = 3; // 3 twice, 1 missing
    EXPECT_FALSE(displayOrderIsPermutation(*s));
    s->thumb_order[2] = 6; // beyond the image count
    EXPECT_FALSE(displayOrderIsPermutation(*s));
    // Zero is as wrong as 6, because image numbers start at 1.
    s->thumb_order[2] = 0;
    EXPECT_FALSE(displayOrderIsPermutation(*s));

    // A full set shuffled is still a permutation; the tail beyond I_count is ignored.
    s->I_count = 2048;
    resetDisplayOrder(*s);
    // The fixed seed gives the same shuffle on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Starting one past begin() keeps slot 0 out of the shuffle, so the values 1 to 2048 stay
    // within positions 1 to 2048.
    std::shuffle(s->thumb_order.begin() + 1, s->thumb_order.end(), rng);
    EXPECT_TRUE(displayOrderIsPermutation(*s));
}

// One call has to write the name to g_file and g_file2 alike; the highest index shows that the
// last slot is usable too.
TEST(ImageSetState, StoringAFileKeepsBothArraysTheSame) {
    auto s = std::make_unique<ImageSetState>();
    storeImageFile(*s, 2048, QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(s->g_file[2048], QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(s->g_file2[2048], s->g_file[2048]);
}

TEST(PageAppearanceState, StartsWithTheWatermarkDefaultsOfConstruction) {
    PageAppearanceState s;
    // The name starts as this literal and not as an empty string, so isEmpty() does not recognise
    // the starting value.
    EXPECT_EQ(s.water_mark_image_name, QStringLiteral("n/a"));
    EXPECT_TRUE(s.watermark_compute);
    EXPECT_FALSE(s.watermark_load);
    EXPECT_EQ(s.water_mark_location.size(), 12);
    EXPECT_EQ(s.water_mark_image_location.size(), 12);
    for (int i = 0; i <= 11; ++i) {
        EXPECT_FALSE(s.water_mark_location[i]);
        EXPECT_FALSE(s.water_mark_image_location[i]);
    }
    EXPECT_THROW(s.water_mark_location[12], std::out_of_range);
    EXPECT_EQ(s.cs_border_color, QColor(0, 0, 0));
    EXPECT_EQ(s.watermark_p, nullptr);
}

// The frame-slot rule: reuse a spare record, else make one; never past 99.
TEST(PageLayoutState, TakingAFrameSlotReusesSpareRecordsAndStopsAt99) {
    // layout_pointer counts the frames in use and layout_count the records that exist. Taking a
    // slot advances the first, and raises the second only when no spare record is left.
    auto s = std::make_unique<PageLayoutState>();
    EXPECT_EQ(s->pl_remove_state, 0);
    EXPECT_EQ(s->pl_image_state, 1);
    EXPECT_EQ(s->pl_text_state, 1);
    EXPECT_EQ(s->box.size(), 101);

    EXPECT_EQ(takeFrameSlot(*s), 1);
    EXPECT_EQ(takeFrameSlot(*s), 2);
    EXPECT_EQ(s->layout_count, 2);
    // Gives record 2 an image number of 5, a caption and a size of 0.5, so the checks after its
    // reuse can tell a cleared record from an untouched one.
    s->box[2]->loader(3, 10, 20, 1, 100, 200, 5, 2, 1, 0.1f, 0.2f, 0.5f, 0.6f, 4, 3, "old");
    // The address is kept to prove later that the same object was reused and not replaced.
    const p_layout* second = s->box[2].get();

    // A removal leaves record 2 spare; the next add reuses and clears it.
    s->layout_pointer = 1;
    EXPECT_EQ(takeFrameSlot(*s), 2);
    EXPECT_EQ(s->box[2].get(), second);
    EXPECT_EQ(s->layout_count, 2);
    EXPECT_EQ(s->box[2]->image(), 0);
    EXPECT_EQ(s->box[2]->cap(), QString());
    EXPECT_EQ(s->box[2]->cx_size(), 0.0f);
    EXPECT_TRUE(frameListIsSound(*s));

    // After a clear the first slot is reused.
    s->layout_pointer = 0;
    EXPECT_EQ(takeFrameSlot(*s), 1);
    EXPECT_EQ(s->layout_count, 2);

    // A refused slot would leave layout_pointer where it is and the loop would never end, so the
    // assertion leaves the test instead.
    while (s->layout_pointer < 99)
        ASSERT_NE(takeFrameSlot(*s), 0);
    EXPECT_EQ(s->layout_count, 99);
    EXPECT_EQ(takeFrameSlot(*s), 0);
    EXPECT_EQ(s->layout_pointer, 99);
    EXPECT_EQ(s->layout_count, 99);
    // The array has an element 100, but no slot is given out for it.
    EXPECT_EQ(s->box[100], nullptr);
    EXPECT_TRUE(frameListIsSound(*s));

    // A selection of 100 lies past the 99 frames in use, and that alone makes the list unsound.
    s->selected = 100;
    EXPECT_FALSE(frameListIsSound(*s));
}

// Neighbouring arguments all differ, so two swapped fields would show. The integer sizes drop the
// fraction: rounding would give 217 and -145 where 216 and -144 are expected.
TEST(PageLayoutState, FrameRecordLoaderSetsEveryFieldAndIntegerSizesTruncate) {
    p_layout f;
    f.loader(2, 10, 20, -1, 216.9f, -144.7f, 7, 3, 1, 0.1f, 0.2f, 0.7f, 0.8f, 5, 2, "cap");
    EXPECT_EQ(f.page(), 2);
    EXPECT_EQ(f.x_pt(), 10);
    EXPECT_EQ(f.y_pt(), 20);
    EXPECT_EQ(f.rot(), -1);
    EXPECT_EQ(f.image(), 7);
    EXPECT_EQ(f.mask(), 3);
    EXPECT_EQ(f.rot_m(), 1);
    EXPECT_FLOAT_EQ(f.cx_pt(), 0.1f);
    EXPECT_FLOAT_EQ(f.cy_pt(), 0.2f);
    EXPECT_FLOAT_EQ(f.cx_size(), 0.7f);
    EXPECT_FLOAT_EQ(f.cy_size(), 0.8f);
    EXPECT_EQ(f.over(), 5);
    EXPECT_EQ(f.rot_o(), 2);
    EXPECT_EQ(f.cap(), QStringLiteral("cap"));
    EXPECT_EQ(f.x_size_i(), 216);
    EXPECT_EQ(f.y_size_i(), -144); // toward zero
}

// The page-text list rule: 0 <= text_pointer <= text_count <= 99.
TEST(PageTextState, RemovingMovesLaterTextsDownAndTheNextAddReusesTheObject) {
    auto s = std::make_unique<PageTextState>();
    for (const char* words : {"one", "two", "three"}) {
        const int i = takePageTextSlot(*s);
        ASSERT_GT(i, 0);
        s->text_box[i]->loader("Geneva", 12, 1, 0, 0, 1, 0, 0, Qt::black, words, 1, 0);
    }
    EXPECT_EQ(s->text_pointer, 3);
    EXPECT_EQ(s->text_count, 3);
    // Remembers the object in slot 3. The words move down on a removal but the objects keep their
    // slots, so this same object must be there when slot 3 is taken again.
    const pagetext* third = s->text_box[3].get();

    s->text_selected = 1;
    removePageText(*s, 1);
    EXPECT_EQ(s->text_box[1]->words(), QStringLiteral("two"));
    EXPECT_EQ(s->text_box[2]->words(), QStringLiteral("three"));
    EXPECT_EQ(s->text_pointer, 2);
    EXPECT_EQ(s->text_count, 3);
    EXPECT_EQ(s->text_selected, 0);

    EXPECT_EQ(takePageTextSlot(*s), 3);
    EXPECT_EQ(s->text_box[3].get(), third);
    EXPECT_EQ(s->text_count, 3);

    removePageText(*s, 0); // nothing selected: nothing changes
    // Only three texts are in use, so 4 is out of range and is ignored as well.
    removePageText(*s, 4);
    EXPECT_EQ(s->text_pointer, 3);

    while (s->text_pointer < 99)
        ASSERT_GT(takePageTextSlot(*s), 0);
    EXPECT_EQ(takePageTextSlot(*s), 0);
    EXPECT_EQ(s->text_pointer, 99);
    EXPECT_EQ(s->text_count, 99);
    EXPECT_EQ(s->text_box[100], nullptr);
}

// Rows 0 to 8 of the menu map to the listed gaps, and a row outside them falls back to 1. The cell
// position counts from 1 across the rows of all earlier sheets: 1 * 3 * 2 for the first sheet, 2 *
// 2 for two full rows, plus column 1, makes 11.
TEST(ContactSheetState, GapRowsAndCellPositions) {
    const int gaps[] = {0, 1, 2, 4, 8, 12, 16, 20, 36};
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(contactGapForRow(row), gaps[row]);
    EXPECT_EQ(contactGapForRow(-1), 1);
    EXPECT_EQ(contactGapForRow(9), 1);
    // 3 rows by 2 columns, second sheet, row 3 column 1: position 11.
    EXPECT_EQ(contactCellPosition(3, 1, 3, 2, 1), 11);
    EXPECT_EQ(contactCellPosition(1, 1, 3, 2, 0), 1);
}

TEST(EventLayoutState, RotateButtonsStartAvailable) {
    EventLayoutState s;
    EXPECT_EQ(s.el_rccw_state, 1);
    EXPECT_EQ(s.el_rcw_state, 1);
    EXPECT_EQ(s.event_rot, 0);
    EXPECT_TRUE(s.event_file.isEmpty());
}
