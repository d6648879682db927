#pragma once
// The application's mark, shared by the generators of the built-in artwork
// and of the desktop icons.

#include <QPainter>
#include <QRectF>

// A camera aperture of six coloured blades in a dark ring, drawn to fill
// `box`; what lies outside the ring is left as it was.
void drawAperture(QPainter& p, const QRectF& box);
