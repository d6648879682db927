#pragma once
// The renderers' rule for the prepared page background: it is rebuilt only
// when marked stale (start-up, a page switch, a change of the background, its
// place or the page setup, and the start and end of a printer or file run) and
// drawn from the cache on every other page and redraw.

#include <functional>
#include <memory>

#include <QString>

#include "platform/picture.h"

namespace effects {

// Opens a background file as a picture; a null picture when it cannot be read.
using BackgroundOpener = std::function<veluma::Picture(const QString& file)>;

// Whether a stored background path names a file at all ("" and "n/a" do not).
bool names_background_file(const QString& file);

// When needsRefresh is set: opens the file once, composes the background for
// a width x height (points) area at no more than scaleCap pixels per point,
// stores it in cache and clears needsRefresh. A path that names no file, a
// file that is gone or one that cannot be read leaves the cache empty, so no
// background is drawn. Returns the cached picture or nullptr.
const veluma::Picture* refresh_background_cache(std::shared_ptr<veluma::Picture>& cache,
                                                bool& needsRefresh, const QString& file,
                                                int density, int rotation, int width, int height,
                                                int scaleCap, const BackgroundOpener& open);

} // namespace effects
