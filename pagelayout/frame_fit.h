#pragma once
// The size and crop of a new frame: the chosen photo size in points, the
// custom size with its limits, standing the size up for portrait images,
// fitting the image by scaling the frame or cropping the image, and turning
// the frame by the image's own quarter turns.

#include <QString>

#include "pagelayout/p_layout.h"

namespace pagelayout {

inline constexpr int kCustomPhotoSize = 5;
inline constexpr int kMinFrameSide = 18;    // points, 0.25 inch
inline constexpr int kMaxFrameSide = 1800;  // points, 25 inches
inline constexpr int kResetFrameSide = 216; // points, 3 inches

struct FrameSize {
    int width = 0, height = 0; // points; width is the long side for the presets
};

// The preset photo sizes 0..4, inch set or metric set.
FrameSize photoSize(int index, bool inchSet);

// The custom size typed in inches or centimetres. A side outside 18..1800
// points is reset to 216 points and its field to resetText ("3" or "8").
struct CustomSize {
    FrameSize size;
    bool outOfRange = false; // the size notice is due
    bool widthReset = false, heightReset = false;
    QString resetText;
};
CustomSize customSize(const QString& widthText, const QString& heightText, bool inchSet);

// The two lines of the size notice, upper and lower.
QString sizeWarningUpper(bool inchSet);
QString sizeWarningLower(bool inchSet);

struct FrameFit {
    int width = 0, height = 0;                                      // points
    float cropLeft = 0, cropTop = 0, cropWidth = 1, cropHeight = 1; // fractions of the image
};

// The frame for a preview of pw x ph pixels in a W x H photo size: upright for
// portrait and square images, then "Scale To Fit" (cropToFit false) shrinks a
// side to the image's proportions, "Crop To Fit" keeps the size and crops the
// image at its centre.
FrameFit fitFrame(FrameSize size, int pw, int ph, bool cropToFit);

// Turns a frame written with no turn by the image's quarter turns: the frame's
// and the mask's turn follow, and a quarter turn exchanges width and height.
void turnFrameByImage(p_layout& f, int imageRotation);

} // namespace pagelayout
