/*
 * Paints filled and outlined rounded rectangles straight into a picture's image. Both go through
 * roundPath for the shape and fillPath for the pixels; an outline is the outer shape minus a
 * smaller inner one.
 */
#include "viewer/round_rect.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace veluma {

namespace {
QPainterPath roundPath(double x, double y, double w, double h, double ovalW, double ovalH) {
    QPainterPath path;
    // Halves the oval sizes to get radii; a thick pen can make the inner oval negative, which
    // becomes a square corner.
    path.addRoundedRect(QRectF(x, y, w, h), std::max(0.0, ovalW / 2), std::max(0.0, ovalH / 2));
    return path;
}

void fillPath(Picture& target, QColor colour, const QPainterPath& path) {
    QPainter p(&target.image());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(path, colour);
}
} // namespace

void fillRoundRect(Picture& target, QColor colour, int x, int y, int w, int h, int ovalW,
                   int ovalH) {
    if (target.isNull() || w <= 0 || h <= 0) return;
    fillPath(target, colour, roundPath(x, y, w, h, ovalW, ovalH));
}

void frameRoundRect(Picture& target, QColor colour, int x, int y, int w, int h, int ovalW,
                    int ovalH, int pen) {
    if (target.isNull() || w <= 0 || h <= 0) return;
    pen = std::max(1, pen);
    const QPainterPath outer = roundPath(x, y, w, h, ovalW, ovalH);
    // No hollow would be left, so the shape is filled whole.
    if (2 * pen >= w || 2 * pen >= h) {
        fillPath(target, colour, outer);
        return;
    }
    // For 170 x 26 with pen 2 and ovals of 12, the inner shape is 166 x 22 at an offset of 2, with
    // ovals of 8.
    const QPainterPath inner =
        roundPath(x + pen, y + pen, w - 2 * pen, h - 2 * pen, ovalW - 2 * pen, ovalH - 2 * pen);
    fillPath(target, colour, outer.subtracted(inner));
}

} // namespace veluma
