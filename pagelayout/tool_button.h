#pragma once
// Drawing of the picture buttons: the picture of the button's state, with the
// button's mask drawn into that picture's mask, both unscaled at (0, 0), in
// their twins of twice the pixels on a dense display.

#include <QWidget>

#include "platform/picture.h"

void drawToolButton(veluma::Graphics& g, QWidget* button, veluma::Picture* face,
                    veluma::Picture* mask);
