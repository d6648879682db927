// The page text list: adding, removing, the 99-text limit, and how the page
// layout hit-tests, moves and draws its page texts.

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "text/page_text_list.h"

using namespace veluma;

namespace {

const QChar CR(13);

// Adds a page text of words at (x, y) on page, as the editor's commit does.
int add(PageTextState& s, const QString& words, int x = 100, int y = 100, int page = 1) {
    const int idx = takePageTextSlot(s);
    if (idx > 0)
        s.text_box[idx]->loader("Helvetica", 24, 1, x, y, page, 10, 20, QColor(0, 0, 0), words, 1,
                                0);
    return idx;
}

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
    const pagetext* fourth = s.text_box[4].get();
    removePageText(s, s.text_selected);
    EXPECT_EQ(wordsInUse(s), QStringList({"T1", "T3", "T4"}));
    EXPECT_EQ(s.text_pointer, 3);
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

    add(s, "C");
    for (int stale : {0, -1, 2, 100}) {
        s.text_selected = stale;
        removePageText(s, stale);
        EXPECT_EQ(wordsInUse(s), QStringList({"C"})) << stale;
    }
}

TEST(PageTextList, AtMostNinetyNineTexts) {
    PageTextState s;
    for (int i = 1; i <= 99; ++i)
        ASSERT_EQ(add(s, QString::number(i)), i);
    EXPECT_EQ(add(s, "one too many"), 0);
    EXPECT_EQ(s.text_pointer, 99);
    EXPECT_EQ(s.text_count, 99);
    EXPECT_EQ(s.text_box[99]->words(), "99");
}

TEST(PageTextList, HitTestTakesTheLastTextOfTheShownPage) {
    Picture pic(600, 400);
    draw_textBWS d;
    d.draw_text_init();
    PageTextState s;
    add(s, "Lower text", 200, 100);
    add(s, "Upper text", 210, 105);
    add(s, "Elsewhere", 210, 105, 2);
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 1, 205, 95), 2);
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 1, 150, 95), 1); // only the lower one reaches here
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 1, 400, 300), 0);
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 2, 205, 95), 3);
    // A turned text is hit along its turned extent, not its plain one.
    s.text_box[1]->loader("Helvetica", 24, 1, 300, 200, 3, 0, 0, Qt::black, "Standing up", 1, 90);
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 3, 310, 240), 1); // below, right of the anchor
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 3, 295, 240), 0);
    EXPECT_EQ(pageTextAt(s, d, pic.graphics(), 3, 340, 195), 0);
}

TEST(PageTextList, MovingByDragAndArrowKeys) {
    pagetext t;
    t.loader("System", 12, 1, 50, 60, 1, 0, 0, Qt::black, "x", 1, 0);
    dragPageText(t, 100, 0, 560, 720, 400, 500);
    EXPECT_EQ(t.x_pt(), 190);
    EXPECT_EQ(t.y_pt(), 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(nudgePageText(t, 29));
    EXPECT_EQ(t.x_pt(), 193);
    EXPECT_TRUE(nudgePageText(t, 30));
    EXPECT_EQ(t.y_pt(), 59);
    EXPECT_FALSE(nudgePageText(t, 65));
    EXPECT_EQ(t.x_pt(), 193);
}

TEST(PageTextList, DrawsOnlyTheTextsOfThePageAtScale) {
    PageTextState s;
    add(s, "Page one", 50, 40, 1);
    add(s, "Page two", 50, 140, 2);
    draw_textBWS d;
    d.draw_text_init();
    Picture pic(400, 400);
    drawPageTexts(s, d, pic.graphics(), 1, 2.0, 10, 0);
    auto inkIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < pic.Width(); ++x)
                if (qGray(pic.image().pixel(x, y)) < 128) ++n;
        return n;
    };
    EXPECT_GT(inkIn(80 - 48, 80 + 12), 100); // page one's text at twice its size
    EXPECT_EQ(inkIn(200, 400), 0);           // page two's text is not drawn
    // The outline of the last one laid out, in canvas pixels of a half-size canvas.
    const auto corners = pageTextOutline(d, pic.graphics(), *s.text_box[1], 400, 400, 200, 200);
    EXPECT_EQ(corners[0].y(), (40 - 24) / 2);
    EXPECT_EQ(corners[2].y(), 40 / 2);
}

TEST(PageTextList, MeasuringLines) {
    Picture small(26, 20);
    Graphics& g = small.graphics();
    g.TextFont = "Helvetica";
    g.TextSize = 18;
    const int lineHeight = g.TextHeight();
    const int wide = g.StringWidth("Wider line");
    struct Row {
        QString words;
        int lines, x_size, y_size;
    };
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
    s.caption_edit = true;
    t.load_x_pt(17);
    e.words = "Changed";
    e.page = 1;
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 280, 396, &why), 1);
    EXPECT_EQ(t.words(), "Changed");
    EXPECT_EQ(t.x_pt(), 17);
    EXPECT_EQ(t.page(), 1);
    EXPECT_EQ(t.lines(), 1);

    // An empty text commits nothing and the item keeps its words.
    e.words.clear();
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 0, 0, &why), 0);
    EXPECT_EQ(why, CommitOutcome::Empty);
    EXPECT_EQ(t.words(), "Changed");

    // The text being changed was removed meanwhile: nothing is written anywhere.
    e.words = "Late";
    removePageText(s, 1);
    s.text_selected = 1;
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 0, 0, &why), 0);
    EXPECT_EQ(why, CommitOutcome::Gone);
    EXPECT_EQ(s.text_pointer, 0);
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
    s.caption_edit = true;
    s.text_selected = 99;
    e.words = "still changeable";
    EXPECT_EQ(commitPageText(s, small.graphics(), e, 0, 1, 1, &why), 99);
    EXPECT_EQ(s.text_box[99]->words(), "still changeable");
}
