// The page text list: adding, removing, the 99-text limit, and measuring and
// committing what the page text editor holds.

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "text/page_text_list.h"

using namespace veluma;

namespace {

// The character with code 13 ends a line in a page text, so each one in a string below adds one to
// the expected line count.
const QChar CR(13);

// Adds a page text of words at (x, y) on page, as the editor's commit does.
int add(PageTextState& s, const QString& words, int x = 100, int y = 100, int page = 1) {
    // Slots are numbered from 1, so 0 can stand for a full list. In that case nothing is loaded
    // and the caller gets the 0.
    const int idx = takePageTextSlot(s);
    if (idx > 0)
        s.text_box[idx]->loader("Helvetica", 24, 1, x, y, page, 10, 20, QColor(0, 0, 0), words, 1,
                                0);
    return idx;
}

// Reads slots 1 to text_pointer only. Spares kept beyond it stay out, so one comparison checks
// both the order and the number of texts in use.
QStringList wordsInUse(const PageTextState& s) {
    QStringList out;
    for (int i = 1; i <= s.text_pointer; ++i)
        out << s.text_box[i]->words();
    return out;
}

} // namespace

TEST(PageTextList, RemovingKeepsOrderAndTheRemovedContentsAsASpare) {
    PageTextState s;
    for (const char* w : {"T1", "T2", "T3", "T4"})
        add(s, w);
    s.text_selected = 2;
    // Remembers which object sits in slot 4, not what it says. After the removal that same object
    // must hold T2, while T4's contents have moved to slot 3.
    const pagetext* fourth = s.text_box[4].get();
    removePageText(s, s.text_selected);
    EXPECT_EQ(wordsInUse(s), QStringList({"T1", "T3", "T4"}));
    EXPECT_EQ(s.text_pointer, 3);
    // text_count covers the spare too. The slots now read T1, T3, T4 and then T2, with three in
    // use out of four kept.
    EXPECT_EQ(s.text_count, 4);
    EXPECT_EQ(s.text_selected, 0);
    EXPECT_EQ(s.text_box[4]->words(), "T2");
    // The next new text reuses the kept object.
    EXPECT_EQ(add(s, "T5"), 4);
    EXPECT_EQ(s.text_box[4].get(), fourth);
    EXPECT_EQ(s.text_count, 4);
    EXPECT_EQ(s.text_box[4]->words(), "T5");
}

TEST(PageTextList, RemovingTheLastOrOnlyTextAndInvalidSelections) {
    PageTextState s;
    add(s, "A");
    add(s, "B");
    removePageText(s, 2);
    EXPECT_EQ(wordsInUse(s), QStringList({"A"}));
    removePageText(s, 1);
    EXPECT_EQ(s.text_pointer, 0);
    EXPECT_EQ(s.text_count, 2);

    // C takes slot 1, so 1 is the only valid index. The loop tries values below it, the spare's
    // slot 2 just past the end, and 100, which is beyond the limit.
    add(s, "C");
    for (int stale : {0, -1, 2, 100}) {
        s.text_selected = stale;
        removePageText(s, stale);
        EXPECT_EQ(wordsInUse(s), QStringList({"C"})) << stale;
    }
}

TEST(PageTextList, AtMostNinetyNineTexts) {
    PageTextState s;
    // Stops at the first failure, because the checks below mean nothing unless the list is full.
    for (int i = 1; i <= 99; ++i)
        ASSERT_EQ(add(s, QString::number(i)), i);
    EXPECT_EQ(add(s, "one too many"), 0);
    EXPECT_EQ(s.text_pointer, 99);
    EXPECT_EQ(s.text_count, 99);
    EXPECT_EQ(s.text_box[99]->words(), "99");
}

TEST(PageTextList, MeasuringLines) {
    Picture small(26, 20);
    Graphics& g = small.graphics();
    // Font and size must be set before the expected values are taken. They match what
    // measurePageText is given, so the test holds whatever font the system supplies.
    g.TextFont = "Helvetica";
    g.TextSize = 18;
    const int lineHeight = g.TextHeight();
    const int wide = g.StringWidth("Wider line");
    struct Row {
        QString words;
        int lines, x_size, y_size;
    };
    // The width is that of the widest line, wherever it stands, and the height is the line count
    // times the line height. A CR at the end still opens an empty line, and two in a row enclose
    // one: x, empty, Wider line makes three.
    const Row rows[] = {
        {"Wider line", 1, wide, lineHeight},
        {QString("a") + CR + "b", 2, g.StringWidth("a"), 2 * lineHeight},
        {QString("Wider line") + CR, 2, wide, 2 * lineHeight},
        {QString("x") + CR + CR + "Wider line", 3, wide, 3 * lineHeight},
    };
    for (const Row& r : rows) {
        const PageTextMeasure m = measurePageText(g, "Helvetica", 18, r.words);
        EXPECT_EQ(m.lines, r.lines) << r.words.toStdString();
        EXPECT_EQ(m.x_size, r.x_size) << r.words.toStdString();
        EXPECT_EQ(m.y_size, r.y_size) << r.words.toStdString();
    }
}

TEST(PageTextList, CommittingNewAndChangedTexts) {
    Picture small(26, 20);
    PageTextState s;
    PageTextEntry e{"Helvetica", 24, 3, 3, QColor(200, 0, 0), QString("One") + CR + "Two"};
    CommitOutcome why;
    // caption_edit is not set yet, so the commit takes a new slot and returns its number.
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 45, 280, 396, &why), 1);
    EXPECT_EQ(why, CommitOutcome::Committed);
    pagetext& t = *s.text_box[1];
    EXPECT_EQ(t.x_pt(), 280);
    EXPECT_EQ(t.y_pt(), 396);
    EXPECT_EQ(t.page(), 3);
    EXPECT_EQ(t.lines(), 2);
    EXPECT_EQ(t.rotation(), 45);
    EXPECT_EQ(t.justification(), 3);
    EXPECT_EQ(t.t_color(), QColor(200, 0, 0));
    EXPECT_GT(t.x_size(), 0);

    // Changing keeps the anchor and takes the page being shown.
    s.text_selected = 1;
    // Together with text_selected this makes the commit rewrite item 1 instead of taking a new
    // slot.
    s.caption_edit = true;
    // 17 differs from the 280 passed to the commit below, so finding 17 afterwards proves that the
    // anchor was left alone.
    t.load_x_pt(17);
    e.words = "Changed";
    e.page = 1;
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 280, 396, &why), 1);
    EXPECT_EQ(t.words(), "Changed");
    EXPECT_EQ(t.x_pt(), 17);
    EXPECT_EQ(t.page(), 1);
    // The text had two lines before, so a count of 1 shows that changing it measures it again.
    EXPECT_EQ(t.lines(), 1);

    // An empty text commits nothing and the item keeps its words.
    e.words.clear();
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 0, 0, &why), 0);
    EXPECT_EQ(why, CommitOutcome::Empty);
    EXPECT_EQ(t.words(), "Changed");

    // The text being changed was removed meanwhile: nothing is written anywhere.
    e.words = "Late";
    removePageText(s, 1);
    // Removal clears the selection, so it is set back by hand. Index 1 now lies past text_pointer,
    // which is 0, and names only a spare.
    s.text_selected = 1;
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 0, 0, &why), 0);
    EXPECT_EQ(why, CommitOutcome::Gone);
    EXPECT_EQ(s.text_pointer, 0);
    // The spare still has its old words, so "Late" was not written into it either.
    EXPECT_EQ(s.text_box[1]->words(), "Changed");
}

TEST(PageTextList, CommitLimitAppliesOnlyToNewTexts) {
    Picture small(26, 20);
    PageTextState s;
    PageTextEntry e{"System", 12, 1, 1, Qt::black, "t"};
    for (int i = 1; i <= 99; ++i)
        ASSERT_EQ(commitPageText(s, small.graphics(), e, 0, 1, 1), i);
    CommitOutcome why;
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 1, 1, &why), 0);
    EXPECT_EQ(why, CommitOutcome::Full);
    EXPECT_EQ(s.text_pointer, 99);
    // Changing an item needs no free slot, so the commit that was just refused as Full now
    // succeeds on item 99.
    s.caption_edit = true;
    s.text_selected = 99;
    e.words = "still changeable";
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 1, 1, &why), 99);
    EXPECT_EQ(s.text_box[99]->words(), "still changeable");
}
