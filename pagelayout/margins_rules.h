#pragma once
// The rules of the Page Margins window: where its preview lays the paper and
// the printable area, the margin a slider stands for, the 72 points a margin
// leaves, and the area inside the margins. Plain values; no widgets.

#include <QRect>

namespace pagelayout {

// The paper and the printable area placed in the preview group: the paper at
// its proportions inside the group less 15 pixels on every side, centred; the
// printable area over it at the same scale.
struct MarginsPreview {
    QRect paper;
    QRect canvas;
    double scale = 0; // preview pixels per point
};
MarginsPreview marginsPreview(const QRect& group, int pageWidth, int pageHeight, int width,
                              int height, int pageLeft, int pageTop);

// The margin a slider's position stands for: position over maximum of the
// paper size D. The top and bottom sliders hold the fraction in single
// precision, the left and right ones compute it in double precision.
int sliderMargin(int paperSize, int position, int maximum, bool vertical);

// A margin is taken only while more than 72 points of paper stay between it
// and the opposite margin.
inline bool marginFits(int paperSize, int opposite, int margin) {
    return paperSize - opposite - margin > 72;
}

// The area inside the margins on a preview canvas of canvasWidth x canvasHeight.
QRect contentRect(int canvasWidth, int canvasHeight, int left, int top, int right, int bottom,
                  double scale);

} // namespace pagelayout
