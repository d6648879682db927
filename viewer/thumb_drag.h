#pragma once
// The drag that the thumbnail strip starts on the Page Layout page: the
// image's preview carried to the page layout canvas, which adds the image
// recorded in Thumb_scroll_select at the drop point.

#include <functional>

#include <QRect>
#include <QString>

#include "platform/picture.h"

class QWidget;

namespace veluma {

// Marks a drag as coming from the strip, beside the image file's address that
// the canvases' file drops need.
inline const QString kThumbDragFormat = QStringLiteral("application/x-veluma-thumbnail");

struct ThumbDrag {
    int image = 0;
    QRect rect;      // the cell, in window coordinates
    Picture preview; // as stored, unturned
    QString file;
};

// Runs the drag and returns when it has ended.
void runThumbDrag(QWidget* source, const ThumbDrag& drag);

// Replaces the real drag (tests record it instead); an empty runner restores it.
void setThumbDragRunner(std::function<void(const ThumbDrag&)> runner);

} // namespace veluma
