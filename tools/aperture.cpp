/*
 * Paints the mark from back to front: a shaded ring, six blades cut to a disc inside it, then the
 * hexagonal opening and its glint. Sizes derive from half the width of the box, so the box should
 * be square. Smoothing is left to the caller's painter, whose pen and brush end up changed.
 */
#include "aperture.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

void drawAperture(QPainter& p, const QRectF& box) {
    const QPointF c = box.center();
    const qreal outer = box.width() / 2;
    const qreal rim = outer * 0.84;
    const qreal hole = outer * 0.30;

    p.setPen(Qt::NoPen);
    QRadialGradient ring(c, outer);
    ring.setColorAt(0.80, QColor(0x3a, 0x3e, 0x48));
    ring.setColorAt(1.00, QColor(0x16, 0x18, 0x1e));
    p.setBrush(ring);
    p.drawEllipse(c, outer - 0.5, outer - 0.5);

    QPainterPath disc;
    disc.addEllipse(c, rim, rim);

    const QColor blades[] = {QColor(0xe8, 0x4a, 0x3c), QColor(0xf2, 0x9a, 0x2e),
                             QColor(0xf0, 0xd0, 0x3a), QColor(0x5c, 0xb8, 0x5a),
                             QColor(0x3a, 0x8c, 0xd8), QColor(0x8a, 0x5c, 0xc8)};
    QPointF v[6];
    for (int i = 0; i < 6; ++i) {
        // Vertices sit 60 degrees apart from 15 degrees on; with y pointing down, increasing
        // angles run clockwise.
        const qreal a = (i * 60 + 15) * std::numbers::pi / 180;
        v[i] = c + QPointF(hole * std::cos(a), hole * std::sin(a));
    }
    // Blade i lies between the extensions of hexagon edges i-1 and i.
    for (int i = 0; i < 6; ++i) {
        // Adding 5 instead of subtracting 1 keeps the index positive: for i = 0 it gives 5.
        const QPointF a = v[i], b = v[(i + 1) % 6], prev = v[(i + 5) % 6];
        // Long enough for the blade's outer side to fall beyond the disc, which then does the
        // cutting.
        const qreal far = outer * 4;
        const QPointF dEdge = (b - a) / std::hypot((b - a).x(), (b - a).y());
        const QPointF dPrev = (a - prev) / std::hypot((a - prev).x(), (a - prev).y());
        QPainterPath blade;
        blade.moveTo(a);
        blade.lineTo(b);
        blade.lineTo(b + dEdge * far);
        blade.lineTo(a + dPrev * far);
        blade.closeSubpath();
        const QPainterPath visible = blade.intersected(disc);
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0, blades[i].lighter(118));
        shade.setColorAt(1, blades[i].darker(110));
        p.setBrush(shade);
        p.setPen(QPen(QColor(0x20, 0x22, 0x28, 160), outer * 0.025));
        p.drawPath(visible);
    }

    // The opening, with a glint of light.
    QPolygonF hexagon;
    for (const QPointF& pt : v)
        hexagon << pt;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x12, 0x14, 0x1a));
    p.drawPolygon(hexagon);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(c + QPointF(-hole * 0.3, -hole * 0.3), hole * 0.18, hole * 0.18);
}
