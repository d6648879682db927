#pragma once
// The rules of the shadow options: the two presets' extents, the custom
// softness, the size menus' items and their values, and the preview picture.

#include <QStringList>

#include "platform/picture.h"

namespace effects {

// Four side extents and the softness, in points.
struct ShadowExtents {
    int left = 0, top = 0, right = 0, bottom = 0, softness = 0;
    bool operator==(const ShadowExtents&) const = default;
};

// "Bottom Right" of size v: left = top = -(v div 2); right = bottom = softness = v.
ShadowExtents bottom_right_extents(int v);
// "Basic 4 Sided" of size v: left = top = (v div 2) + 1; right = bottom = softness = v.
ShadowExtents four_sided_extents(int v);
// The custom softness: the largest of the four sides.
int custom_softness(int left, int top, int right, int bottom);

// "1 pt" .. "10 pt", and "-10 pt" .. "10 pt".
const QStringList& preset_size_items();
const QStringList& side_size_items();
// The value of a size item: its text up to the first blank, as an integer.
int size_item_value(const QString& item);
// The caption of a size button: a blank and the value of its item.
QString size_caption(const QString& item);

// The preview: the sample, framed in 10 pixels of white when border is set,
// given the shadow of the extents each increased by one, centred on a new
// canvasWidth x canvasHeight picture. A missing sample gives a blank picture.
veluma::Picture shadow_preview(const veluma::Picture* sample, bool border,
                               const ShadowExtents& extents, double brightness, int canvasWidth,
                               int canvasHeight);

} // namespace effects
