#pragma once
// The three modes a page is drawn in, as the renderers take them: one pixel
// per point from the previews for the screen, full-resolution pictures for
// the printer, and full-resolution pictures for JPEG page files.

#include <QString>

#include "platform/resolution.h"

namespace veluma {

inline const QString kScreen = QStringLiteral("SCREEN");
inline const QString kPrinter = QStringLiteral("PRINTER");
inline const QString kFile = QStringLiteral("FILE");

// The resolution a page is drawn at in mode, in dots per inch: 72 on the
// screen (one pixel per point), the printer's for the printer and the page
// files' for page files; 0 for an unknown mode, which draws nothing.
inline int outputDpi(const QString& mode, int printDpi, int fileDpi) {
    if (mode == kScreen) return 72;
    if (mode == kPrinter) return printDpi;
    if (mode == kFile) return fileDpi;
    return 0;
}

} // namespace veluma
