/*
 * Fits the paper's shape into the free preview area, centres it there, and then centres the editor
 * on the canvas, offset by the window's position.
 */
#include "text/caption_editor_place.h"

#include <cmath>

#include "platform/numbers.h"

namespace veluma {

CaptionEditorPlace captionEditorPlace(const CaptionEditorPlaceInput& in) {
    CaptionEditorPlace p;
    p.areaWidth = in.optionsLeft - 43;
    p.areaHeight = in.tabTop + in.tabHeight - 67;
    if (in.pageWidth > 0 && in.pageHeight > 0) {
        // The cast keeps the fraction. For an area of 600 x 600 and paper of 612 x 792, r is about
        // 1.294; 600 * r exceeds 600, so the height limits: pageH is 600, pageW 463 and x 68.
        const double r = static_cast<double>(in.pageHeight) / in.pageWidth;
        if (p.areaWidth * r < p.areaHeight) {
            p.pageW = p.areaWidth;
            p.pageH = whole(p.areaWidth * r);
        } else {
            p.pageH = p.areaHeight;
            p.pageW = static_cast<int>(std::floor(p.areaHeight / r));
        }
    } else {
        // A printer that reports no page has no shape to fit: use the whole area.
        p.pageW = p.areaWidth;
        p.pageH = p.areaHeight;
    }
    p.x = static_cast<int>(std::floor((p.areaWidth - p.pageW) / 2.0));
    p.y = static_cast<int>(std::floor((p.areaHeight - p.pageH) / 2.0));
    p.left = whole(in.windowLeft + 20 + p.x + (in.canvasWidth - in.editorWidth) / 2.0);
    if (p.left < 0) p.left = 0;
    p.top = whole(in.windowTop + 33 + p.y + (in.canvasHeight - in.editorHeight) / 2.0);
    return p;
}

} // namespace veluma
