// The least behaviour of the main window's operations of the page layout frames and placement,
// kept until the real operations land in this folder: handlers that do nothing,
// and plain methods that keep the window's state contract in the simplest way.

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

using veluma::Graphics;
using veluma::Picture;
using veluma::whole;
using veluma::childPath;
using veluma::applicationFolder;
using veluma::MsgBox;


// Reorders the pointers in box and leaves the records themselves alone, so each frame keeps its
// page and position. Comparing squared diagonals gives the same order as the diagonals would.
void Window1::Image_Sort() {
    // Largest diagonal first; the selection moves with its frame.
    std::shared_ptr<p_layout> selectedFrame = selected > 0 ? box[selected] : nullptr;
    std::vector<std::shared_ptr<p_layout>> frames;
    for (int i = 1; i <= layout_pointer; ++i) frames.push_back(box[i]);
    auto diagonal = [](const std::shared_ptr<p_layout>& f) {
        // A null slot counts as 0 and so sinks to the end, as does a record whose sizes were set
        // to zero; layout_remove_image depends on this.
        return f ? double(f->x_size()) * f->x_size() + double(f->y_size()) * f->y_size() : 0.0;
    };
    // The stable sort keeps frames of equal diagonal in their present order.
    std::stable_sort(frames.begin(), frames.end(),
                     [&](const auto& a, const auto& b) { return diagonal(a) > diagonal(b); });
    for (int i = 1; i <= layout_pointer; ++i) {
        box[i] = frames[i - 1];
        if (selectedFrame && box[i] == selectedFrame) selected = i;
    }
}

// Places nothing: the present page count is returned, raised to 1 when it is lower.
int Window1::Image_layout() { return std::max(1, layout_page_count); }

bool Window1::Image_fit(int, int, int, int, int, int) { return true; }

void Window1::load_layout(int, int, int) {
    if (layout_pointer < 1) return;
    selected = layout_pointer;
    call_layout(false);
}

// With keep true the selection survives; with false it is cleared, together with the remove tool's
// state and the mask window. With no frames it returns before doing either.
void Window1::call_layout(bool keep) {
    if (layout_pointer == 0) return;
    if (layout_page_count < 1) layout_page_count = 1;
    if (!keep) {
        selected = 0;
        pl_remove_state = veluma::ToolUnavailable;
        maskwindow_clear();
    }
}

void Window1::center_layout() {}

// In manual mode image_pack closes the gap and keeps the order of the other frames; otherwise the
// frames are sorted again by size.
void Window1::layout_remove_image() {
    if (selected < 1 || selected > layout_pointer) return;
    if (pl_manual && pl_manual->Value()) {
        image_pack();
    } else {
        // The emptied record has a zero diagonal, so the sort carries it to the last slot and the
        // lower count then drops it: of three frames, removing the first leaves it in slot 3 with
        // layout_pointer at 2. The count must therefore go down after the sort.
        box[selected]->loader(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString());
        // Cleared before the sort, which would otherwise make the selection follow the emptied
        // record to the end.
        selected = 0;
        Image_Sort();
        --layout_pointer;
        layout_page_count = Image_layout();
    }
    pl_remove_state = veluma::ToolUnavailable;
    maskwindow_clear();
}

void Window1::layout_duplicate_image() {
    if (selected < 1 || selected > layout_pointer) return;
    // Holding the pointer keeps the source record alive whatever takeFrameSlot does to box.
    const std::shared_ptr<p_layout> source = box[selected];
    const int slot = veluma::takeFrameSlot(*this);
    // Slot 0 means that no slot was given; the user is told and the frames stay as they are.
    if (slot == 0) {
        MsgBox(QString::fromLatin1(veluma::kMaxFramesMessage), this);
        return;
    }
    *box[slot] = *source;
}

// Gives back a default-made picture with scale set to 1, whatever the arguments, so a caller still
// has a non-zero scale to divide by.
Picture Window1::compute_layout_image(int, const QString&, int& scale) {
    scale = 1;
    return Picture();
}

// The order of the arguments is top, left, bottom, right for each rectangle. The two overlap only
// if their spans cross both sideways and downwards.
bool Window1::Rect_overlap(int top1, int left1, int bottom1, int right1, int top2, int left2, int bottom2,
                           int right2) {
    // Touching edges do not overlap.
    return left1 < right2 && left2 < right1 && top1 < bottom2 && top2 < bottom1;
}
