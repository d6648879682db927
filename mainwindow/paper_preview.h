#pragma once
// The paper shown in a preview box, as every preview of the program shows it:
// the paper at its proportions, as large as the room allows and centred in it,
// and the printable area over it at the same scale. Whole window pixels from
// the page setup's points; no widgets.

#include <QRect>

namespace veluma {

class PrinterSetup;

// The page setup in points.
struct PaperPoints {
    int pageWidth = 0, pageHeight = 0;   // the paper
    int printWidth = 0, printHeight = 0; // the printable area
    int pageLeft = 0, pageTop = 0;       // the paper's corner from the printable origin, <= 0
};

PaperPoints paperPoints(const PrinterSetup& setup);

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
