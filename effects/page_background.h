#pragma once
// The page background as the contact sheet and page layout renderers use it.

#include <QString>

#include "platform/picture.h"

class Window1;

namespace effects {

// The background for a width x height (points) area in a render mode
// ("SCREEN", "PRINTER" or "FILE") at an output scale: rebuilt from the main
// window's background settings when it is marked stale (the full-resolution
// file for printer and file runs, the screen's picture otherwise) and taken
// from the cache on every other call. nullptr when there is none to draw: no
// file chosen, or a file that is gone or unreadable.
const veluma::Picture* page_background(Window1& w, const QString& mode, int width, int height,
                                       double scale);

} // namespace effects
