/*
 * Rebuilds a renderer's prepared background only when its stale flag is set, and otherwise hands
 * back the cached picture, or null if the last rebuild left none.
 */
#include "effects/background_cache.h"

#include <algorithm>

#include <QFileInfo>

#include "effects/background_picture.h"

namespace effects {

bool names_background_file(const QString& file) {
    return !file.isEmpty() && file != QLatin1String("n/a");
}

const veluma::Picture* refresh_background_cache(std::shared_ptr<veluma::Picture>& cache,
                                                bool& needsRefresh, const QString& file,
                                                int density, int rotation, int width, int height,
                                                int scaleCap, const BackgroundOpener& open) {
    if (needsRefresh) {
        // Cleared before the file is tried, so a missing or unreadable file is not tried again on
        // each redraw; the empty cache stands until the flag is set again.
        needsRefresh = false;
        cache.reset();
        if (names_background_file(file) && QFileInfo(file).isFile() && width >= 1 && height >= 1) {
            const veluma::Picture source = open(file);
            if (!source.isNull()) {
                int scale = std::max(1, scaleCap);
                cache = std::make_shared<veluma::Picture>(
                    compute_background_image(&source, density, rotation, width, height, scale));
            }
        }
    }
    return cache.get();
}

} // namespace effects
