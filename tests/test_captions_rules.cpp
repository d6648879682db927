// Caption rules without a window: the preview's line positions and
// alignment, the wrap of an image caption, and the image caption editor's
// placement.

#include <gtest/gtest.h>

#include "text/caption_editor_place.h"
#include "text/caption_settings.h"
#include "text/caption_wrap.h"

namespace {

TEST(CaptionPreview, LinesAreCentredAsOneBlock) {
    struct Row {
        int main, sub, gap;
        bool subOn;
        int mainBaseline, subBaseline;
    };
    const Row rows[] = {
        {36, 12, 4, false, 68, 0},   // 36 + 64 / 2
        {36, 12, 4, true, 60, 76},   // 36 + 48 / 2
        {9, 9, 0, true, 50, 59},     // 9 + 82 / 2
        {72, 72, 20, true, 40, 132}, // the block is higher than the preview: nothing clamped
        {10, 9, 2, true, 49, 60},    // 10 + 79 / 2 = 49.5
    };
    for (const Row& r : rows) {
        veluma::PageCaptionSettings s;
        s.pg_caption_points = r.main;
        s.sub_caption_points = r.sub;
        s.sub_gap_points = r.gap;
        s.pg_sub_caption = r.subOn;
        const veluma::CaptionPreviewLines lines = veluma::captionPreviewLines(s, 100);
        EXPECT_EQ(lines.mainBaseline, r.mainBaseline) << r.main << " " << r.subOn;
        if (r.subOn) {
            EXPECT_EQ(lines.subBaseline, r.subBaseline);
        }
    }
}

TEST(CaptionPreview, AlignmentTestsRunLeftCentreRightAndTheLastSetWins) {
    using veluma::captionLineXPoints;
    const veluma::CaptionSpanPoints preview{0, 555, 555}; // the preview's whole width
    veluma::CaptionAlignment a;
    EXPECT_EQ(captionLineXPoints(a, preview, 100, 0), 0);
    EXPECT_EQ(captionLineXPoints(a, preview, 100, 17), 17); // the sub line keeps the main line's x
    a.center = true;
    EXPECT_EQ(captionLineXPoints(a, preview, 100, 0), 227); // 277.5 - 50
    EXPECT_EQ(captionLineXPoints(a, preview, 700, 0), -72); // wider than the preview
    a.right = true;
    EXPECT_EQ(captionLineXPoints(a, preview, 100, 0), 455);
    a = {};
    a.right = true;
    EXPECT_EQ(captionLineXPoints(a, preview, 600, 0), -45);
    a.left = true; // tested first, so right still decides
    EXPECT_EQ(captionLineXPoints(a, preview, 600, 0), -45);
}

TEST(CaptionWrap, EveryWordGetsALineAndNoLineIsWiderThanTheRoom) {
    // Five points a letter, blanks too.
    const veluma::CaptionWidth width = [](const QString& t) { return 5.0 * t.size(); };
    const QString w30(30, QLatin1Char('w')), a19(19, QLatin1Char('a'));
    struct Row {
        QString caption;
        QStringList lines;
    };
    const Row rows[] = {
        // The worked wrap: words of 40, 30 and 50 with blanks of 5 in 100.
        {"aaaaaaaa bbbbbb cccccccccc", {"aaaaaaaa bbbbbb ", "cccccccccc "}},
        // No wider than the room: one line, the caption itself.
        {"aa bb", {"aa bb"}},
        {QString(20, QLatin1Char('x')), {QString(20, QLatin1Char('x'))}},
        // Four lines, though three widths of the room hold the caption's width.
        {"mmmmmmmmm mmmmmmmmm mmmmmmmmm mmmmmmmmm",
         {"mmmmmmmmm ", "mmmmmmmmm ", "mmmmmmmmm ", "mmmmmmmmm "}},
        // A word wider than the room is broken where the room ends; the rest
        // starts the next line and words follow it there.
        {w30 + " b", {QString(20, QLatin1Char('w')) + " ", QString(10, QLatin1Char('w')) + " b "}},
        {QString(45, QLatin1Char('v')),
         {QString(20, QLatin1Char('v')) + " ", QString(20, QLatin1Char('v')) + " ",
          QString(5, QLatin1Char('v')) + " "}},
        // A word as wide as the room only with its blank keeps its line whole.
        {a19 + " b", {a19 + " ", "b "}},
        // Two blanks in a row: the empty field adds a second blank.
        {QString(16, QLatin1Char('a')) + "  bbbb", {QString(16, QLatin1Char('a')) + "  ", "bbbb "}},
    };
    for (const Row& r : rows) {
        const QStringList lines = veluma::wrapCaptionLines(r.caption, 100, width);
        EXPECT_EQ(lines, r.lines) << r.caption.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(width(veluma::shownPart(line)), 100) << line.toStdString();
    }
    // Letters are never split: a letter and its accent stay together.
    const QString accented =
        QString(25, QLatin1Char('e')).replace(19, 1, QStringLiteral("e\u0301"));
    const QStringList split = veluma::wrapCaptionLines(accented, 100, width);
    ASSERT_EQ(split.size(), 2);
    EXPECT_EQ(split[0], QString(19, QLatin1Char('e')) + " ");
    EXPECT_TRUE(split[1].startsWith(QStringLiteral("e\u0301"))) << split[1].toStdString();
}

TEST(CaptionEditorPlace, WorkedExamplesOfTheDesignGeometry) {
    struct Row {
        int pageWidth, pageHeight;
        int W, H, x, y;
    };
    const Row rows[] = {
        {792, 612, 360, 278, 0, 111},
        {600, 600, 360, 360, 0, 70},
        {612, 1008, 304, 501, 28, 0},
        {595, 842, 354, 501, 3, 0},
    };
    for (const Row& r : rows) {
        veluma::CaptionEditorPlaceInput in;
        in.optionsLeft = 403;
        in.tabTop = 5;
        in.tabHeight = 563;
        in.pageWidth = r.pageWidth;
        in.pageHeight = r.pageHeight;
        in.windowLeft = 100;
        in.windowTop = 50;
        in.canvasWidth = 300;
        in.canvasHeight = 400;
        const veluma::CaptionEditorPlace p = veluma::captionEditorPlace(in);
        SCOPED_TRACE(r.pageWidth);
        EXPECT_EQ(p.areaWidth, 360);
        EXPECT_EQ(p.areaHeight, 501);
        EXPECT_EQ(p.pageW, r.W);
        EXPECT_EQ(p.pageH, r.H);
        EXPECT_EQ(p.x, r.x);
        EXPECT_EQ(p.y, r.y);
        // 100 + 20 + x + (300 - 422) / 2 and 50 + 33 + y + (400 - 161) / 2.
        EXPECT_EQ(p.left, r.x + 59);
        EXPECT_EQ(p.top, r.y + 83 + 119);
    }
}

TEST(CaptionEditorPlace, OnlyTheLeftEdgeIsKeptOnScreen) {
    veluma::CaptionEditorPlaceInput in;
    in.optionsLeft = 403;
    in.tabTop = 5;
    in.tabHeight = 563;
    in.pageWidth = 792;
    in.pageHeight = 612;
    in.windowLeft = -200;
    in.windowTop = -300;
    in.canvasWidth = 300;
    in.canvasHeight = 200;
    const veluma::CaptionEditorPlace p = veluma::captionEditorPlace(in);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, -136); // -300 + 33 + 111 + 19.5, not kept on screen
    // A printer without a page: the whole area, no division by zero.
    in.pageWidth = 0;
    const veluma::CaptionEditorPlace none = veluma::captionEditorPlace(in);
    EXPECT_EQ(none.pageW, 360);
    EXPECT_EQ(none.x, 0);
}

} // namespace
