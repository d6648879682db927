#pragma once
// The image watermark: a PNG picture of the "Watermarks" folder drawn onto a
// picture at up to eleven positions, scaled to the output and with an opacity
// or with its white taken as transparent. The PNG is read once per chosen file
// and its scaled copy is kept in the main window's state until the output
// scale or an image setting changes. Window1::add_image_watermark calls it.

#include <functional>

#include <QImage>
#include <QPoint>
#include <QString>

#include "effects/page_appearance_state.h"
#include "platform/picture.h"

namespace watermark {

// Top-left corner of a w x h watermark at position index (0..10) on a W x H
// picture, e pixels from the edges the position touches.
QPoint image_position(int index, int W, int H, int w, int h, double e);

// The PNG's transparency mask (0 opaque, 255 transparent) with the opacity
// added: each value r becomes min(255, r + 255 - opacity). Opacity 255 returns
// the mask unchanged.
QImage mask_with_opacity(const QImage& mask, int opacity);

// The path of a watermark picture, or an empty text when name could leave the
// folder (a separator, "." or "..") or the folder does not exist: the lookup
// then finds no file.
QString watermark_path(const QString& applicationFolder, const QString& name);

// The image watermark step on the state that holds its settings and its kept
// copies. picture is returned with the watermark drawn on it; memo receives
// "nil" when no watermark picture is loaded.
veluma::Picture image_watermark(PageAppearanceState& s, const veluma::Picture& picture,
                                double scale, double image_scale, int offset, int opacity,
                                const veluma::WatermarkLocations& locations,
                                const QString& applicationFolder,
                                const std::function<void(const QString&)>& memo);

} // namespace watermark
