// Format codes, base names, the fit factor and the display order.

#include <vector>

#include <gtest/gtest.h>

#include "app/format_codes.h"
#include "images/display_order.h"
#include "images/picture_utils.h"

using namespace veluma;

// The last suffix alone decides the code, whatever its case: "a.b.png" gives 5 and
// "archive.jpg.txt" gives 0. An unknown, empty or absent suffix also gives 0, and two suffixes may
// share a code, as fff and arw share 27.
TEST(FormatCodes, TableOfSuffixes) {
    const struct {
        const char* name;
        int code;
    } rows[] = {
        {"photo.JPEG", 1}, {"a.jpe", 1},  {"scan.tiff", 2},       {"x.TIF", 2},   {"old.pct", 3},
        {"m.mac", 3},      {"j.jp2", 4},  {"a.b.png", 5},         {"l.psd", 9},   {"n.nef", 10},
        {"d.dng", 11},     {"c.CR2", 12}, {"c.crw", 13},          {"f.fpix", 14}, {"f.raf", 15},
        {"x.ORY", 19},     {"s.srw", 26}, {"x.fff", 27},          {"x.arw", 27},  {"x.gif", 0},
        {"README", 0},     {"name.", 0},  {"archive.jpg.txt", 0}, {".png", 5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(extension(row.name), row.code) << row.name;
    // Codes 9 and 10 are neighbours, yet must fall on different sides of the RAW test.
    EXPECT_FALSE(isRawFormat(extension("a.psd")));
    EXPECT_TRUE(isRawFormat(extension("a.nef")));
}

// The cut is at the last dot, so a name that starts with its only dot has an empty base.
TEST(FormatCodes, BaseName) {
    const struct {
        const char* name;
        const char* base;
    } rows[] = {{"IMG_0042.JPG", "IMG_0042"},
                {"holiday.final.tif", "holiday.final"},
                {"README", "README"},
                {".hidden", ""},
                {"name.", "name"}};
    for (const auto& row : rows)
        EXPECT_EQ(file_name(row.name), QString(row.base)) << row.name;
}

TEST(PictureScale, FitFactor) {
    // The smaller of the two side ratios wins: 400/4000 = 0.1 against 400/3000 = 0.133.
    EXPECT_DOUBLE_EQ(image_scale(4000, 3000, 400, 400), 0.1);
    EXPECT_DOUBLE_EQ(image_scale(3000, 4000, 400, 400), 0.1);
    // Small pictures are enlarged; the factor isn't capped at 1.
    EXPECT_DOUBLE_EQ(image_scale(100, 50, 200, 100), 2.0);
}

namespace {
// Positions count from 1, so entry 0 is a spare; 6 and 7 reveal a write past a count of 5.
std::vector<int> order5() {
    return {0, 1, 2, 3, 4, 5, 6, 7};
} // entries above 5 are their own
std::vector<int> positions(const std::vector<int>& o, int count) {
    return std::vector<int>(o.begin() + 1, o.begin() + 1 + count);
}
} // namespace

TEST(DisplayOrder, Moves) {
    using namespace display_order;
    auto o = order5();
    move_to_front(o, 5, 4);
    EXPECT_EQ(positions(o, 5), (std::vector<int>{4, 1, 2, 3, 5}));
    o = order5();
    move_to_back(o, 5, 2);
    EXPECT_EQ(positions(o, 5), (std::vector<int>{1, 3, 4, 5, 2}));
    o = order5();
    // A positive shift moves towards the end: 2 goes from position 2 to 4, while 3 and 4 each
    // slide one forward.
    move_thumb_order(o, 5, 2, 2);
    EXPECT_EQ(positions(o, 5), (std::vector<int>{1, 3, 4, 2, 5}));
    o = order5();
    move_thumb_order(o, 5, 4, -3);
    EXPECT_EQ(positions(o, 5), (std::vector<int>{4, 1, 2, 3, 5}));
}

TEST(DisplayOrder, MovesAtTheEndsChangeNothingAndStayInside) {
    using namespace display_order;
    const auto start = order5();
    auto o = start;
    move_to_front(o, 5, 1);
    move_to_back(o, 5, 5);
    move_thumb_order(o, 5, 3, 0);
    move_thumb_order(o, 5, 1, -1); // "Move Forward" on the first position
    move_thumb_order(o, 5, 5, 1);  // "Move Backward" on the last
    // Positions 0, 6 and 7 lie outside 1 to 5 and must be ignored, not clamped.
    move_thumb_order(o, 5, 0, 1);
    move_thumb_order(o, 5, 6, -1);
    move_to_front(o, 5, 7);
    move_to_back(o, 5, 0);
    EXPECT_EQ(o, start);          // entry 0 and the entries above the count untouched too
    move_thumb_order(o, 5, 4, 3); // runs into the end: stops at the last position
    EXPECT_EQ(positions(o, 5), (std::vector<int>{1, 2, 3, 5, 4}));
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[6], 6);
}

TEST(DisplayOrder, SortIsAStablePartition) {
    using namespace display_order;
    std::vector<bool> suppressed(8, false);
    suppressed[1] = suppressed[3] = true;
    auto o = order5();
    thumb_sort(o, 5, suppressed);
    EXPECT_EQ(positions(o, 5), (std::vector<int>{2, 4, 5, 1, 3}));
    // This also shows that the flags go by entry, not position: read by position, they would now
    // pick out 2 and 5.
    thumb_sort(o, 5, suppressed); // already partitioned: unchanged
    EXPECT_EQ(positions(o, 5), (std::vector<int>{2, 4, 5, 1, 3}));

    for (bool all : {false, true}) {
        std::vector<bool> s(8, all);
        // A shuffled start, since sorting by number would go unnoticed on an ordered one.
        o = {0, 3, 1, 5, 2, 4, 6, 7};
        thumb_sort(o, 5, s);
        EXPECT_EQ(positions(o, 5), (std::vector<int>{3, 1, 5, 2, 4}));
    }
    o = order5();
    // Entry 1 is suppressed, but with a count of 1 it must not pass entry 2.
    thumb_sort(o, 1, suppressed);
    EXPECT_EQ(o, order5());
}
