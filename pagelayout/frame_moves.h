#pragma once
// Rearranging the frames of a manual page layout: the drawing order (front,
// back), moving the selected frame one page on or one page before, and taking
// it out of the list while closing a page it leaves empty. Plain functions on
// the page layout state; `yield` runs once per pass of every loop over the
// frame list. Records never change slots: only their contents are rewritten,
// always as a whole through loader.

#include <functional>

#include <QString>

#include "pagelayout/page_layout_state.h"

namespace pagelayout {

using Yield = std::function<void()>;

// The sixteen values of a frame in loader order, width and height held as
// whole points.
struct FrameSnapshot {
    int page = 0, x_pt = 0, y_pt = 0, rot = 0;
    int x_size = 0, y_size = 0;
    int image = 0, mask = 0, rot_m = 0;
    float cx_pt = 0, cy_pt = 0, cx_size = 0, cy_size = 0;
    int over = 0, rot_o = 0;
    QString cap;
};

FrameSnapshot takeSnapshot(const p_layout& f);
// Writes the snapshot back; the frame ends with whole-number width and height.
void writeBack(p_layout& target, const FrameSnapshot& s);
// Copies every value exactly.
void copyFrame(p_layout& target, const p_layout& source);
// Rewrites only the page.
void setFramePage(p_layout& f, int page);

// Number of frames 1..layout_pointer on `page`.
int framesOnPage(const PageLayoutState& s, int page, const Yield& yield);

// The selected frame becomes the last (front) or the first (back) frame of the
// list; the selection follows it.
void sendToFront(PageLayoutState& s, const Yield& yield);
void sendToBack(PageLayoutState& s, const Yield& yield);

// Moves the selected frame, which lies on `page`, to the next page, opening a
// new last page or closing the page it leaves empty. Returns the frame's page
// afterwards. The selection is left to the caller.
int moveOnePageBack(PageLayoutState& s, int page, const Yield& yield);
// Moves the selected frame from `page` to the page before; on page 1 it gets
// page 1 to itself. Returns the frame's page afterwards.
int moveOnePageForward(PageLayoutState& s, int page, const Yield& yield);

// Takes the selected frame, which lies on `page`, out of the list: the frames
// after it move one place towards the start and its values end just past the
// list's end. A page left empty closes. `refreshPageControl` tells whether
// the page control must be set to the returned page.
struct PackResult {
    int page = 1;
    bool refreshPageControl = false;
};
PackResult packRemovedFrame(PageLayoutState& s, int page, const Yield& yield);

} // namespace pagelayout
