#pragma once
// The geometry of the automatic page layout, in points from the printable
// area's origin: the strict rectangle overlap, a frame's box on the page, the
// fit test, the greedy placement over pages, the ordering by size and the
// centring of each page's frames. It works on the frame list alone, so that
// tables of cases test it without a window; the window gathers the options
// from its controls and calls in here.

#include <functional>

#include <QString>

#include "pagelayout/page_layout_state.h"

namespace pagelayout {

// Strict overlap of two rectangles given as top, left, bottom, right: boxes
// that only share an edge do not overlap.
bool rectOverlap(int t1, int l1, int b1, int r1, int t2, int l2, int b2, int r2);

// The width of a text in the caption font at the caption size Cs; none
// measures every caption as 0.
using CaptionMeasure = std::function<int(const QString&)>;

struct FrameBox {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// What a placement needs to know besides the frames.
struct PlacementOptions {
    int printWidth = 0;    // PW
    int printHeight = 0;   // PH
    int step = 0;          // S, added after a frame before the next to its right or below
    int top = 1;           // T, the top start of every page
    bool punch = false;    // hole punch offset ticked
    QString punchLocation; // "Left", "Right" or "Book"
    int shadow = 0;        // D, the drop shadow's size, 0 without
    bool names = false;    // file names written under the frames
    int nameSize = 0;      // N
    int captionSize = 0;   // Cs
    CaptionMeasure captionWidth;
    std::function<void(const QString&)> log; // debug log lines
    std::function<void()> yield;             // hand back to the event loop
};

// T: 1 without a page caption; the caption's size + 10, plus the sub caption's
// size and gap when a sub caption is drawn.
int topStart(bool pageCaption, bool subCaption, int captionSize, int subCaptionSize,
             int subCaptionGap);

// L(page): 35 on the punch side ("Left" every page, "Book" odd pages), else 0.
int leftStart(const PlacementOptions& o, int page);

// The points a frame's caption takes under it, 0 without a caption: the
// lines its label wraps it into under the frame's width, one line one and a
// half times Cs, n lines n times Cs + 2 x n + Cs / 2.
int captionRoom(int captionSize, const CaptionMeasure& captionWidth, const p_layout& f);

// The box frame f takes at (x, y): its extent, the drop shadow, the file name
// band of one and a half times N and the lines of its caption, so that no
// other frame covers the caption and the caption stays inside the printable area.
FrameBox frameBox(const PlacementOptions& o, int x, int y, const p_layout& f);

// The candidate right of frame k and the one below it (below its shadow, its
// name band and its caption lines).
int upperRightX(const PlacementOptions& o, const p_layout& k);
int lowerLeftY(const PlacementOptions& o, const p_layout& k);

// Whether frame n (index in box) fits at (x, y) of page: inside the printable
// area and clear of the frames 1..n-1 of that page; a frame too large for the
// area fits only at the page's corner (left, top) where it meets no frame.
bool frameFits(const PageLayoutState& s, const PlacementOptions& o, int n, int x, int y, int page,
               int top, int left);

// Places frames 1..layout_pointer in list order, each on the first page and at
// the first candidate where it fits, rewriting page, x and y through loader.
// Returns the number of pages (at least 1).
int placeFrames(PageLayoutState& s, const PlacementOptions& o);

// The length of a frame's diagonal: squares and sum in single precision.
double frameDiagonal(float w, float h);

// Orders frames 1..layout_pointer by decreasing diagonal, equal ones keeping
// their order; contents move between the slots (page set to 1) and the
// selection follows its frame.
void sortFramesBySize(PageLayoutState& s, const std::function<void()>& yield = {});

struct CentringOptions {
    int printWidth = 0, printHeight = 0; // PW, PH
    int paperWidth = 0, paperHeight = 0; // for the log
    int shadow = 0;                      // added to both extents, 0 without a drop shadow
    int nameSize = 0;                    // added once to the height, 0 without file names
    int captionSize = 0;                 // Cs, for the caption lines under each frame
    CaptionMeasure captionWidth;
    std::function<void(const QString&)> log;
    std::function<void()> yield;
};

// Moves the frames of each page 1..layout_page_count by one amount so that the
// block from the origin to their farthest edges, the caption lines under them
// included, sits in the middle of the area.
void centreFrames(PageLayoutState& s, const CentringOptions& o);

} // namespace pagelayout
