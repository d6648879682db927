#pragma once
// Where the Page Layout page's preview goes: the paper at the page setup's
// proportions in the room left of the option groups, the page canvas over its
// printable area, the page scroll bar under the paper and the readouts below,
// all in whole window pixels. Plain values, no widgets.

#include <QPoint>
#include <QRect>

#include "pagelayout/paper_preview.h"

class QWidget;
class Window1;

namespace pagelayout {

// The page setup's paper and printable area, and the window's room.
struct LayoutCanvasInput : veluma::PaperPoints {
    int groupLeft = 0; // left edge of the photo-size group
    int tabTop = 0, tabHeight = 0;
    int scrollBarHeight = 0;
    int printTextWidth = 0; // width of print_text_size2
    int positionWidth = 0;  // width of l_position
};

struct LayoutCanvasGeometry {
    bool valid = false; // false for a paper without width or height: nothing moves
    QRect paper;        // paper3_L
    double scale = 0;   // preview pixels per point
    QRect canvas;       // page_layout_cv
    QRect scrollBar;    // page_layout_sb (its height kept)
    QPoint pageStatus, paperText, printText, position; // top-left corners
};

LayoutCanvasGeometry layoutPageCanvas(const LayoutCanvasInput& in);

// The input of a page's preview in the main window: the page setup, the room
// left of groupOnRight, and the sizes of the scroll bar and the printable-area
// readout.
LayoutCanvasInput previewInput(Window1& w, const QWidget* groupOnRight, const QWidget* scrollBar,
                               const QWidget* printText);

// The controls of a page preview that the geometry above places.
struct PreviewControls {
    QWidget* paper = nullptr;
    QWidget* canvas = nullptr;
    QWidget* scrollBar = nullptr;
    QWidget* pageStatus = nullptr;
    QWidget* paperText = nullptr;
    QWidget* printText = nullptr;
};
void placePreview(QWidget* content, const LayoutCanvasGeometry& g, const PreviewControls& c);

// The preview of a page with an option group on its right, laid out for the
// main window's page setup and placed; positionWidth is that of a readout at
// the scroll bar's right end. Nothing moves for a page setup that reports no
// paper (valid false).
LayoutCanvasGeometry placePagePreview(Window1& w, const QWidget* groupOnRight,
                                      const PreviewControls& c, int positionWidth = 0);

} // namespace pagelayout
