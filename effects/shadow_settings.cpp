/*
 * Turns a preset size into the shadow's side extents and softness, builds the size menus' items,
 * reads values back from them and renders the preview through image_shadow. The order of the items
 * is a contract with the menus' users: a preset size v sits at index v - 1, a side value v at
 * index v + 10.
 */
#include "effects/shadow_settings.h"

#include <algorithm>

#include "effects/picture_effects.h"
#include "platform/numbers.h"

namespace effects {

// A size of 5 gives -2, -2, 5, 5, 5.
ShadowExtents bottom_right_extents(int v) {
    return {-(v / 2), -(v / 2), v, v, v};
}

// A size of 5 gives 3, 3, 5, 5, 5.
ShadowExtents four_sided_extents(int v) {
    return {v / 2 + 1, v / 2 + 1, v, v, v};
}

// Zero or less when no side is positive; image_shadow draws no ramp for such a softness.
int custom_softness(int left, int top, int right, int bottom) {
    return std::max({left, top, right, bottom});
}

const QStringList& preset_size_items() {
    static const QStringList items =
        QStringLiteral("1 pt,2 pt,3 pt,4 pt,5 pt,6 pt,7 pt,8 pt,9 pt,10 pt")
            .split(QLatin1Char(','));
    return items;
}

const QStringList& side_size_items() {
    static const QStringList items = [] {
        QStringList list;
        for (int v = -10; v <= 10; ++v)
            list << veluma::Str(static_cast<long long>(v)) + QStringLiteral(" pt");
        return list;
    }();
    return items;
}

int size_item_value(const QString& item) {
    return veluma::whole(veluma::Val(item.section(QLatin1Char(' '), 0, 0)));
}

QString size_caption(const QString& item) {
    return QStringLiteral(" ") + veluma::Str(static_cast<long long>(size_item_value(item)));
}

veluma::Picture shadow_preview(const veluma::Picture* sample, bool border,
                               const ShadowExtents& extents, double brightness, int canvasWidth,
                               int canvasHeight) {
    veluma::Picture canvas(canvasWidth, canvasHeight);
    if (!sample || sample->isNull()) return canvas;
    veluma::Picture framed = border ? image_boarder(*sample, 10, QColor(255, 255, 255)) : *sample;
    const veluma::Picture shadowed =
        image_shadow(framed, extents.left + 1, extents.top + 1, extents.right + 1,
                     extents.bottom + 1, extents.softness + 1, brightness);
    // A shadowed sample larger than the canvas gets a negative position and is cropped on both
    // sides.
    canvas.graphics().DrawPicture(shadowed, (canvasWidth - shadowed.Width()) / 2,
                                  (canvasHeight - shadowed.Height()) / 2);
    return canvas;
}

} // namespace effects
