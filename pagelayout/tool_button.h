#pragma once
// Drawing of the picture buttons: the picture of the button's state, with the
// button's mask drawn into that picture's mask, both unscaled at (0, 0).

#include <QWidget>

#include "platform/picture.h"

void drawToolButton(veluma::Graphics& g, QWidget* button, const veluma::Picture* face,
                    const veluma::Picture* mask);
