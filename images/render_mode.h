#pragma once
// The three modes a page is drawn in, as the renderers take them: one pixel
// per point from the previews for the screen, full-resolution pictures for
// the printer, and full-resolution pictures for JPEG page files.

#include <QString>

namespace veluma {

inline const QString kScreen = QStringLiteral("SCREEN");
inline const QString kPrinter = QStringLiteral("PRINTER");
inline const QString kFile = QStringLiteral("FILE");

} // namespace veluma
