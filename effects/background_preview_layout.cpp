#include "effects/background_preview_layout.h"

#include "mainwindow/paper_preview.h"

namespace effects {

BackgroundPreviewLayout background_preview_layout(const QRect& box, int pageWidth, int pageHeight,
                                                  int width, int height, int pageLeft,
                                                  int pageTop) {
    BackgroundPreviewLayout out;
    // The box's caption takes its top 23 pixels; 10 stay free at the other edges.
    const QRect room(box.left() + 10, box.top() + 23, box.width() - 20, box.height() - 33);
    const veluma::PaperPreviewPixels fit =
        veluma::paperPreviewPixels(room, {pageWidth, pageHeight, width, height, pageLeft, pageTop});
    if (!fit.valid) return out; // no page reported: nothing to show
    out.paper = fit.paper;
    out.canvas = fit.printable;
    return out;
}

} // namespace effects
