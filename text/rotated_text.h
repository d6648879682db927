#pragma once
// The rotated text shape: one string drawn with the horizontal centre of its
// baseline on a point and turned about that point, clockwise for positive
// angles on a surface whose y axis points down.

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/picture.h"

namespace veluma {

// Draws text into g's picture. The string is measured in font as a real
// width, so the centre lands where the text engine's arithmetic expects it.
// The shape is drawn smoothed, as the modern renderer draws turned text.
void drawRotatedText(Graphics& g, const QString& text, const QFont& font, const QColor& colour,
                     int x, int y, double radians);

} // namespace veluma
