#pragma once
// Rounded rectangles drawn the way the old renderer drew them: no
// antialiasing, corner ovals given by their full width and height, filled or
// outlined inside the rectangle with a pen of the given size.

#include <QColor>

#include "platform/picture.h"

namespace veluma {

void fillRoundRect(Picture& target, QColor colour, int x, int y, int w, int h, int ovalW,
                   int ovalH);
void frameRoundRect(Picture& target, QColor colour, int x, int y, int w, int h, int ovalW,
                    int ovalH, int pen);

} // namespace veluma
