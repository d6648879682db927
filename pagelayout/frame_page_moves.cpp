// Moving the selected frame of a manual layout to the next page or the page
// before. Only page numbers and the page count change; every frame keeps its
// place in the list, its position, size, crop, turns, mask, overlay and caption.

#include "pagelayout/frame_moves.h"

namespace pagelayout {

namespace {

// Every frame on a page after `page` moves one page down, closing `page`.
void closePage(PageLayoutState& s, int page, const Yield& yield) {
    for (int i = 1; i <= s.layout_pointer; ++i) {
        p_layout& f = *s.box[i];
        if (f.page() > page) setFramePage(f, f.page() - 1);
        if (yield) yield();
    }
}

// A page count not yet set counts as one page.
int oneMorePage(int count) {
    return count == 0 ? 2 : count + 1;
}

} // namespace

int moveOnePageBack(PageLayoutState& s, int page, const Yield& yield) {
    p_layout& moved = *s.box[s.selected];
    const int shared = framesOnPage(s, page, yield);
    const int count = s.layout_page_count;
    if (page >= 1) {
        if (shared == 1) {
            // Alone: the frame joins the next page's frames and its page closes.
            if ((page == 1 && count >= 2) || (page > 1 && page < count)) {
                setFramePage(moved, moved.page() + 1);
                closePage(s, page, yield);
                s.layout_page_count = count - 1;
            }
        } else if (page == 1) {
            setFramePage(moved, moved.page() + 1);
            if (count < 2) s.layout_page_count = 2;
        } else if (page < count) {
            setFramePage(moved, moved.page() + 1);
        } else if (page == count) {
            // A new last page opens for the frame.
            setFramePage(moved, moved.page() + 1);
            s.layout_page_count = oneMorePage(count);
        }
    }
    return moved.page();
}

int moveOnePageForward(PageLayoutState& s, int page, const Yield& yield) {
    p_layout& moved = *s.box[s.selected];
    const int shared = framesOnPage(s, page, yield);
    const int count = s.layout_page_count;
    if (shared == 1) {
        if (page > 1 && page < count) {
            setFramePage(moved, moved.page() - 1);
            closePage(s, page, yield);
            s.layout_page_count = count - 1;
        } else if (page > 1 && page == count) {
            setFramePage(moved, moved.page() - 1);
            s.layout_page_count = count - 1;
        }
    } else if (page == 1) {
        // No page before page 1: the frame gets page 1 to itself.
        for (int i = 1; i <= s.layout_pointer; ++i) {
            if (i != s.selected) setFramePage(*s.box[i], s.box[i]->page() + 1);
            if (yield) yield();
        }
        s.layout_page_count = oneMorePage(count);
    } else if (page > 1 && page <= count) {
        setFramePage(moved, moved.page() - 1);
    }
    return moved.page();
}

} // namespace pagelayout
