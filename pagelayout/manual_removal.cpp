// Removing the selected frame in manual layout: the frame leaves the list
// without any new placement, and a page it leaves empty closes.

#include <algorithm>

#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/frame_moves.h"
#include "pagelayout/page_control.h"
#include "platform/event_loop.h"

namespace pagelayout {

PackResult packRemovedFrame(PageLayoutState& s, int page, const Yield& yield) {
    const int shared = framesOnPage(s, page, yield);
    const int count = s.layout_page_count;

    // The removed frame's values step towards the end; the frames after it
    // move one place towards the start, exactly as they were.
    if (s.layout_pointer > 1) {
        for (int i = s.selected; i <= s.layout_pointer - 1; ++i) {
            const FrameSnapshot removed = takeSnapshot(*s.box[i]);
            copyFrame(*s.box[i], *s.box[i + 1]);
            writeBack(*s.box[i + 1], removed);
            if (yield) yield();
        }
    }

    if (s.layout_pointer == 1) {
        s.layout_pointer = 0;
        s.layout_page_count = 1;
        return {1, true};
    }
    if (shared != 1) {
        --s.layout_pointer;
        return {page, false};
    }

    // The frame was alone on its page: the page closes.
    auto renumberLaterPages = [&] {
        for (int i = 1; i <= s.layout_pointer - 1; ++i) {
            p_layout& f = *s.box[i];
            if (f.page() > page) setFramePage(f, f.page() - 1);
            if (yield) yield();
        }
    };
    int shown = 0;
    if (page == 1) {
        if (count >= 2) renumberLaterPages();
        s.layout_page_count = std::max(1, count - 1);
        shown = 1;
    } else if (page > 1 && page < count) {
        renumberLaterPages();
        s.layout_page_count = count - 1;
        shown = page - 1;
    } else if (page > 1 && page == count) {
        s.layout_page_count = count - 1;
        shown = page - 1;
    } else {
        // A page outside the counted pages: nothing closes; show the nearest counted page.
        shown = std::clamp(page, 1, std::max(1, count));
    }
    --s.layout_pointer;
    return {shown, true};
}

} // namespace pagelayout

int Window1::image_pack() {
    // Its caller runs it only in manual layout with a frame selected.
    if (selected < 1 || selected > layout_pointer || !box[selected])
        return page_layout_sb ? page_layout_sb->value() : 1;
    // The selected frame's own page: turning the page keeps the selection, so
    // the page shown need not be the frame's.
    const int page = box[selected]->page();
    const pagelayout::PackResult r =
        pagelayout::packRemovedFrame(*this, page, [] { veluma::handBack(); });
    // The page control names the page the caller draws, also when the frame
    // lay on another page than the one shown.
    const bool elsewhere = page_layout_sb && page_layout_sb->value() != r.page;
    if (r.refreshPageControl || elsewhere) pagelayout::refreshPageControl(*this, r.page);
    return r.page;
}
