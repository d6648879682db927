#pragma once
// Placing a page's preview on the main window: the page setup and the room
// the window leaves read from its controls, laid out by layoutPageCanvas and
// the controls moved there.

#include "mainwindow/page_preview_geometry.h"

class QWidget;
class Window1;

namespace veluma {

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

} // namespace veluma
