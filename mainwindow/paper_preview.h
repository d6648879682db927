#pragma once
// The paper shown in a preview box, as every preview of the program shows it:
// the paper at its proportions, as large as the room allows and centred in it,
// and the printable area over it at the same scale. Whole window pixels from
// the page setup's points; no widgets.

#include <QRect>

#include "platform/paper_points.h"

namespace veluma {

struct PaperPreviewPixels {
    bool valid = false; // false for a paper without width or height: nothing is placed
    QRect paper;
    QRect printable;
    double pixelsPerPoint = 0;
};

// The paper is limited by the room's width when the width times the paper's
// height over its width stays below the room's height, else by the height
// (its width then rounded down); an odd pixel left over goes right of and
// below it.
PaperPreviewPixels paperPreviewPixels(const QRect& room, const PaperPoints& setup);

} // namespace veluma
