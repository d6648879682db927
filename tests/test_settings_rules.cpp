// The Page Layout settings' plain rules: re-sizing a frame to a photo size,
// the custom-size key filter, the gap menu, and the frame moves of a manual
// layout (drawing order, page moves, removal).

#include <memory>

#include <gtest/gtest.h>

#include "pagelayout/frame_moves.h"
#include "pagelayout/photo_sizes.h"

using namespace pagelayout;
using namespace veluma;

TEST(PhotoSizeResize, FitsTheCropThenTurns) {
    struct Row {
        FrameSize size;
        double cw, ch;
        int rot;
        int w, h;
    };
    const Row rows[] = {
        {{504, 360}, 450, 300, 0, 504, 336}, // 360/300 not below 504/450: the height follows
        {{504, 360}, 450, 360, 0, 450, 360}, // 360/360 below 504/450: the width follows
        {{432, 288}, 300, 450, 0, 288, 432}, // portrait stands the sides up
        {{432, 288}, 300, 300, 0, 288, 288}, // a square counts as portrait
        {{504, 360}, 450, 300, 1, 336, 504}, {{504, 360}, 450, 300, -3, 336, 504},
        {{504, 360}, 450, 300, 2, 504, 336}, {{504, 360}, 450, 300, -2, 504, 336},
        {{504, 360}, 450, 300, 5, 336, 504},
    };
    for (const Row& r : rows) {
        const FrameSize s = resizeToPhotoSize(r.size, r.cw, r.ch, r.rot);
        EXPECT_EQ(s.width, r.w) << r.cw << "x" << r.ch << " rot " << r.rot;
        EXPECT_EQ(s.height, r.h) << r.cw << "x" << r.ch << " rot " << r.rot;
    }
}

TEST(PhotoSizeFields, KeyFilterAndGapTable) {
    for (int c : {48, 57, 46, 8, 27, 127, 28, 29, 9})
        EXPECT_TRUE(sizeFieldTakesKey(c)) << c;
    for (int c : {45, 44, 13, 30, 31, int('a'), int(' '), 47, 58})
        EXPECT_FALSE(sizeFieldTakesKey(c)) << c;
    const int gaps[] = {0, 1, 2, 4, 8, 12, 16, 20, 36};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(gapForMenuIndex(i), gaps[i]);
    EXPECT_EQ(gapForMenuIndex(-1), 1);
    EXPECT_EQ(gapForMenuIndex(9), 1);
}

namespace {

// Frames F1..Fn by index with the pages given, each with its own marks so that
// a move can be followed: image = its number, caption "F<n>", a fractional size.
struct Frames {
    PageLayoutState s;
    explicit Frames(std::initializer_list<int> pages, int count) {
        int n = 0;
        for (int page : pages) {
            ++n;
            s.box[n] = std::make_shared<p_layout>();
            s.box[n]->loader(page, 10 * n, 20 * n, n % 4, 100.5f + n, 50.25f + n, n, n + 1, 1, 0.1f,
                             0.2f, 0.5f, 0.6f, n + 2, 3, QStringLiteral("F%1").arg(n));
        }
        s.layout_pointer = s.layout_count = n;
        s.layout_page_count = count;
    }
    // Image numbers of frames 1..layout_pointer, in list order.
    QString order() const {
        QString o;
        for (int i = 1; i <= s.layout_pointer; ++i)
            o += QString::number(s.box[i]->image());
        return o;
    }
    QString pages() const {
        QString o;
        for (int i = 1; i <= s.layout_pointer; ++i)
            o += QString::number(s.box[i]->page());
        return o;
    }
};

// True when frame slot i holds the exact values that frame n was made with
// (its page aside).
bool holdsFrame(const PageLayoutState& s, int i, int n) {
    const p_layout& f = *s.box[i];
    return f.x_pt() == 10 * n && f.y_pt() == 20 * n && f.rot() == n % 4 &&
           f.x_size() == 100.5f + n && f.y_size() == 50.25f + n && f.image() == n &&
           f.mask() == n + 1 && f.rot_m() == 1 && f.cx_pt() == 0.1f && f.cy_pt() == 0.2f &&
           f.cx_size() == 0.5f && f.cy_size() == 0.6f && f.over() == n + 2 && f.rot_o() == 3 &&
           f.cap() == QStringLiteral("F%1").arg(n);
}

int passes = 0;
const Yield countPass = [] { ++passes; };

} // namespace

TEST(FrameDrawingOrder, FrontAndBackMoveOnlyTheSelectedFrame) {
    Frames a({1, 1, 2, 1, 2}, 2);
    a.s.selected = 2;
    passes = 0;
    sendToFront(a.s, countPass);
    EXPECT_EQ(a.order(), "13452");
    EXPECT_EQ(a.s.selected, 5);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(a.pages(), "12121");
    for (int i : {2, 3, 4})
        EXPECT_TRUE(holdsFrame(a.s, i, i + 1)); // exact sizes and crops
    EXPECT_EQ(a.s.box[5]->x_size(), 102.0f);    // the moved frame has whole points
    EXPECT_EQ(a.s.box[5]->y_size(), 52.0f);
    EXPECT_EQ(a.s.box[5]->cap(), "F2");
    EXPECT_EQ(a.s.box[5]->cx_size(), 0.5f);

    Frames b({1, 1, 1, 1, 1}, 1);
    b.s.selected = 4;
    sendToBack(b.s, nullptr);
    EXPECT_EQ(b.order(), "41235");
    EXPECT_EQ(b.s.selected, 1);

    Frames one({1}, 0);
    one.s.selected = 1;
    sendToFront(one.s, nullptr);
    sendToBack(one.s, nullptr);
    EXPECT_EQ(one.s.selected, 1);
    EXPECT_EQ(one.s.box[1]->x_size(), 101.0f);
    EXPECT_EQ(one.s.layout_page_count, 0);
}

// One move of the selected frame: the pages before, the page count, the
// selection, and what the move leaves.
struct PageMoveRow {
    std::initializer_list<int> pages;
    int count, selected;
    const char* pagesAfter;
    int countAfter, shown;
};

template <size_t N>
void checkPageMoves(const PageMoveRow (&rows)[N],
                    int (*move)(PageLayoutState&, int, const Yield&)) {
    for (const PageMoveRow& r : rows) {
        Frames f(r.pages, r.count);
        f.s.selected = r.selected;
        const int page = f.s.box[r.selected]->page();
        EXPECT_EQ(move(f.s, page, nullptr), r.shown) << f.pages().toStdString();
        EXPECT_EQ(f.pages(), QString::fromLatin1(r.pagesAfter));
        EXPECT_EQ(f.s.layout_page_count, r.countAfter) << r.pagesAfter;
        for (int i = 1; i <= f.s.layout_pointer; ++i)
            EXPECT_TRUE(holdsFrame(f.s, i, i)) << r.pagesAfter;
    }
}

TEST(FramePageMoves, OnePageBack) {
    const PageMoveRow rows[] = {
        {{1}, 1, 1, "1", 1, 1}, // alone on the only page
        {{1}, 0, 1, "1", 0, 1},
        {{1, 2, 3}, 3, 1, "112", 2, 1}, // alone on page 1 of 3: joins page 2's frames
        {{1, 1, 1}, 1, 2, "121", 2, 2}, // shared page 1, one page: a page opens
        {{1, 1, 1}, 0, 2, "121", 2, 2},
        {{1, 1, 2, 3}, 3, 2, "1223", 3, 2}, // shared page 1 of 3
        {{1, 2, 3, 4}, 4, 2, "1223", 3, 2}, // alone on page 2 of 4
        {{1, 2}, 2, 1, "11", 1, 1},         // alone on page 1 of 2
        {{1, 2, 3}, 3, 3, "123", 3, 3},     // alone on the last page: nothing moves
        {{1, 3, 3}, 3, 2, "143", 4, 4},     // shared last page: a new last page
        {{1, 2, 2, 3}, 3, 2, "1323", 3, 3}, // shared page 2 of 3
        {{1, 5}, 2, 2, "15", 2, 5},         // beyond the page count: nothing moves
    };
    checkPageMoves(rows, moveOnePageBack);
}

TEST(FramePageMoves, OnePageForward) {
    const PageMoveRow rows[] = {
        {{1, 2}, 2, 1, "12", 2, 1},         // alone on page 1: nothing moves
        {{1, 2, 3, 3}, 3, 2, "1122", 2, 1}, // alone on page 2 of 3: page 2 closes
        {{1, 2}, 2, 2, "11", 1, 1},         // alone on the last page
        {{1, 1, 2}, 2, 2, "213", 3, 1},     // shared page 1: it gets page 1 to itself
        {{1, 1}, 0, 1, "12", 2, 1},         {{1, 2, 2}, 2, 3, "121", 2, 1}, // shared page 2 of 2
        {{1, 4, 4}, 2, 2, "144", 2, 4}, // beyond the page count: nothing moves
    };
    checkPageMoves(rows, moveOnePageForward);
}

TEST(ManualRemoval, PacksTheListAndClosesAnEmptiedPage) {
    struct Row {
        std::initializer_list<int> pages;
        int count, selected;
        const char* orderAfter;
        const char* pagesAfter;
        int countAfter, shown;
        bool refresh;
    };
    const Row rows[] = {
        {{1}, 1, 1, "", "", 1, 1, true},                      // the only frame
        {{1, 2, 2, 2, 3}, 3, 3, "1245", "1223", 3, 2, false}, // one of three on page 2
        {{1, 2, 3, 3}, 3, 2, "134", "122", 2, 1, true},       // alone on page 2 of 3
        {{1, 2, 3}, 3, 1, "23", "12", 2, 1, true},            // alone on page 1 of 3
        {{1, 2, 3}, 3, 3, "12", "12", 2, 2, true},            // alone on page 3 of 3
        {{1, 2}, 2, 2, "1", "1", 1, 1, true},                 // alone on page 2 of 2
        {{1, 1, 1, 1, 1}, 1, 2, "1345", "1111", 1, 1, false},
    };
    for (const Row& r : rows) {
        Frames f(r.pages, r.count);
        f.s.selected = r.selected;
        const int page = f.s.box[r.selected]->page();
        const PackResult res = packRemovedFrame(f.s, page, nullptr);
        EXPECT_EQ(res.page, r.shown) << r.orderAfter;
        EXPECT_EQ(res.refreshPageControl, r.refresh) << r.orderAfter;
        EXPECT_EQ(f.order(), QString::fromLatin1(r.orderAfter));
        EXPECT_EQ(f.pages(), QString::fromLatin1(r.pagesAfter));
        EXPECT_EQ(f.s.layout_page_count, r.countAfter) << r.orderAfter;
        EXPECT_EQ(f.s.selected, r.selected); // the caller clears it
        // The frames that followed keep their exact values; the removed one
        // stands just past the end with whole-number sizes.
        for (int i = r.selected; i <= f.s.layout_pointer; ++i)
            EXPECT_TRUE(holdsFrame(f.s, i, i + 1));
        if (f.s.layout_pointer > 0 && r.selected <= f.s.layout_pointer) {
            const p_layout& removed = *f.s.box[f.s.layout_pointer + 1];
            EXPECT_EQ(removed.image(), r.selected);
            EXPECT_EQ(removed.x_size(), float(100 + r.selected));
        }
    }
}
