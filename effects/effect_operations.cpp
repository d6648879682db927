// The main window's picture effects and background operations.

#include <algorithm>

#include "effects/backgnd_dialog.h"
#include "effects/background_cache.h"
#include "effects/background_picture.h"
#include "effects/effect_run.h"
#include "effects/page_background.h"
#include "effects/picture_effects.h"
#include "mainwindow/window1.h"
#include "platform/numbers.h"
#include "platform/printing.h"

using veluma::Picture;

// The step is chosen once for each call: if an OutputRun is alive at that moment the effect gets a
// hand-back, otherwise an empty step.
Picture Window1::shadow_image(const Picture& p, int size, int offset, double brightness) {
    return effects::shadow_image(p, size, offset, brightness, effects::output_run_step());
}

Picture Window1::image_shadow(const Picture& p, int left, int top, int right, int bottom, int soft,
                              double brightness) {
    return effects::image_shadow(p, left, top, right, bottom, soft, brightness,
                                 effects::output_run_step());
}

Picture Window1::image_boarder(const Picture& p, int width, const QColor& colour) {
    return effects::image_boarder(p, width, colour);
}

// An empty picture is passed as a null pointer, and scale then keeps the caller's cap instead of
// receiving the factor used.
Picture Window1::compute_background_image(const Picture& p, int density, int rotation, int width,
                                          int height, int& scale) {
    return effects::compute_background_image(p.isNull() ? nullptr : &p, density, rotation, width,
                                             height, scale);
}

Picture Window1::crop_to_lift(const Picture& p, int width, int height) {
    return effects::crop_to_lift(p, width, height);
}

// The test comes before instance(), which would create the dialog just to find there is no page to
// lay out.
void Window1::setup_background_canvas() {
    if (!pagesetup) return;
    backgnd_dialog::instance().layout_preview(*pagesetup);
}

namespace effects {

// Mode, size and scale count only during a rebuild. While the cache is current they are not
// compared with those it was built for, so bkgnd_image_needs_refresh must be set when one of them
// changes.
const Picture* page_background(Window1& w, const QString& mode, int width, int height,
                               double scale) {
    const QString openMode = mode == veluma::kScreen ? QStringLiteral("USE_CACHE_IMAGE")
                                                     : QStringLiteral("USE_ORGINAL_IMAGE");
    // The cap is at least 1 pixel per point: a scale of 0.4 comes to 0 as a whole number and is
    // raised to 1.
    return refresh_background_cache(
        w.bkgnd_image_cache, w.bkgnd_image_needs_refresh, w.bkgnd_image_file, w.bkgnd_image_density,
        w.bkgnd_image_rotation, width, height, std::max(1, veluma::whole(scale)),
        [&](const QString& file) { return w.OpenPicture(file, openMode); });
}

} // namespace effects
