#pragma once
// The text watermark: one line of text laid into a picture at up to eleven
// positions, the watermark colour showing through the letters with the chosen
// opacity. Pure picture work; Window1::add_text_watermark calls it.

#include <QColor>
#include <QPoint>
#include <QString>

#include "effects/page_appearance_state.h"
#include "platform/picture.h"

namespace watermark {

// Left end and baseline of the text at position index (0..10) on a picture of
// width W and height H: ts is the text size in pixels, e the edge offset in
// pixels, sw the text width in pixels.
QPoint text_position(int index, int W, int H, int ts, double e, double sw);

// Blends the picture over a field of colour through a grey matte (0 keeps the
// picture, 255 shows the colour): result = picture x (1 - m/255) + colour x m/255.
// The matte must have the picture's size. The result is opaque.
veluma::Picture blend_through_matte(const QImage& picture, const QImage& matte,
                                    const QColor& colour);

// The text watermark: the picture with text drawn at the ticked locations in
// font at size x scale pixels, offset x scale pixels from the edges it touches.
// The input picture is left as it is; the result is a new picture without mask.
veluma::Picture text_watermark(const veluma::Picture& picture, double scale, const QColor& colour,
                               int opacity, const QString& text, int size, int offset,
                               const veluma::WatermarkLocations& locations, const QString& font);

} // namespace watermark
