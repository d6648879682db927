#pragma once
// Filling one box of an event page with the event image: the quarter-turn
// rules, the crop, the mask and overlay composition, the print reduction and
// the fit and centring in the box. Geometry and pixel work only, no widgets;
// Window1::fill_event_box runs these steps with the window's pictures.

#include <QList>
#include <QPageLayout>
#include <QString>

#include "eventlayout/event_file.h"
#include <QSize>

#include "images/drawn_pictures.h"
#include "platform/picture.h"

class Window1;

namespace eventlayout {

struct BoxRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const BoxRect&) const = default;
};

// The box's own turn field turns only for 1, 2 and 3 (a count of the event
// image, a mask or an overlay turns by veluma::clockwiseTurns).
int turnOfBoxRot(int rot);

// The cut of the turned W x H image that a crop names, kept within the image;
// a fraction that is NaN or infinite gives an empty cut.
BoxRect cropRect(int W, int H, float cx, float cy, float cw, float ch);
// A new picture of the crop's size holding that part of the picture, unscaled.
veluma::Picture cropPicture(const veluma::Picture& picture, const BoxRect& crop);

// Print mode's reduction: the box's width in printer dots, the height in the
// box picture's proportion; reduce only when that is narrower than the picture.
struct PrintSize {
    int width = 0, height = 0;
    bool reduce = false;
};
PrintSize printSize(int boxWidthPoints, int dpi, int pictureWidth, int pictureHeight);
// The crop's size once the box has turned it: crosswise for a quarter turn.
// printedCropSize is the size the crop itself is reduced to before its
// masks and the box's turn, for a print run whose box turns by boxTurn;
// empty when the print size is not smaller than the crop.
QSize printedCropSize(const BoxRect& crop, int boxTurn, int boxWidthPoints, int dpi);

// What a box printed at dpi asks of the event image's file: no more than the
// print reduction of its crop needs, or the whole picture when it is not reduced.
veluma::DrawnRequest box_picture_request(Window1& w, const EventBox& box, int dpi);

// A smooth copy of the picture (and its mask) at width x height.
veluma::Picture reducedCopy(const veluma::Picture& picture, int width, int height);

// A rectangle of the printable area, in points, in pixels of a canvas that
// shows the printable area: each edge on the pixel boundary nearest to it, so
// the preview lies where the print lands, within half a pixel.
BoxRect previewRect(const BoxRect& points, int printableWidth, int printableHeight, int canvasWidth,
                    int canvasHeight);

// The picture fitted into the box by the smaller factor, centred along the
// other axis (offsets rounded down).
struct BoxFit {
    double scale = 0;
    BoxRect rect;
};
BoxFit fitInBox(int pictureWidth, int pictureHeight, const BoxRect& box);

// A box of a print run that could not be filled: its place among the file's
// boxes (from 1) and why, as a sentence.
struct LeftOutBox {
    int number = 0;
    QString cause;
};
// The one message after a print run that left boxes out: it names the layout
// file and each box with its cause (the first ten, then how many more).
QString leftOutMessage(const QString& layoutName, const QList<LeftOutBox>& boxes);

// The paper of a page setup as the user chose it: its size's name and its
// orientation ("A5 Portrait").
QString paperName(const QPageLayout& page);
// The one message that boxes of a layout (numbered from 1) lie outside the
// printable area of the paper, so the print cuts them off.
QString offPaperMessage(const QString& layoutName, const QString& paper, const QList<int>& boxes);

} // namespace eventlayout
