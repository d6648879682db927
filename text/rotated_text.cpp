/*
 * Paints the string straight into the target image with a painter of its own, doing nothing for a
 * missing image or empty text.
 */
#include "text/rotated_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace veluma {

void drawRotatedText(Graphics& g, const QString& text, const QFont& font, const QColor& colour,
                     int x, int y, double radians) {
    QImage* target = g.target();
    if (!target || target->isNull() || text.isEmpty()) return;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    QFont drawn = font;
    drawn.setStyleStrategy(QFont::PreferAntialias);
    QPainter p(target);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(drawn);
    p.setPen(colour);
    // Moving the origin before turning makes (x, y) the pivot of the rotation.
    p.translate(x, y);
    p.rotate(radians * 180.0 / 3.14159265358979323846);
    p.drawText(QPointF(-width / 2.0, 0.0), text);
}

} // namespace veluma
