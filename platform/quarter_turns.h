#pragma once
// Quarter turns, the one rule the whole program turns by: a count of quarter
// turns clockwise of any sign (-1 is a quarter turn counter-clockwise, 5 is
// one clockwise), whether it lays a picture across, and the turned pictures.

#include <QImage>
#include <QSize>

#include "platform/picture.h"

namespace veluma {

// The count as clockwise quarter turns 0..3: 0 none, 1 90 degrees clockwise,
// 2 180 degrees, 3 90 degrees counter-clockwise.
constexpr int clockwiseTurns(int quarterTurns) {
    const int r = quarterTurns % 4; // the remainder keeps the count's sign
    return r < 0 ? r + 4 : r;
}

// True when the turn lays the picture across: its width becomes its height.
constexpr bool turnsAcross(int quarterTurns) {
    return clockwiseTurns(quarterTurns) % 2 != 0;
}

// The size a picture of the size has after the turn.
inline QSize turnedSize(const QSize& size, int quarterTurns) {
    return turnsAcross(quarterTurns) ? size.transposed() : size;
}

// A turned copy of the image; the source is never changed.
QImage turnedImage(const QImage& image, int quarterTurns);

// A turned copy of the picture, its mask turned with it and its
// white-transparency kept; the source is never changed.
Picture turned(const Picture& picture, int quarterTurns);

} // namespace veluma
