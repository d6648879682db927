#pragma once
// The geometry and names of the scaled image export, free of widgets: the
// size boxes of the export window, the fit of a picture into a box and the
// name of a scaled copy.

#include <QSize>
#include <QString>

namespace exporting {

// Index of "Original Size" among the export window's size buttons.
inline constexpr int kOriginalSize = 5;
inline constexpr int kSizeCount = 6;

// The box of size button index (0..4), wider than high; an empty size for
// "Original Size" and for an index outside the table.
QSize exportBox(int index);

// The size that w x h takes when fitted into the box: the side with the
// smaller ratio meets the box and the other follows, rounded down. Pictures
// smaller than the box are enlarged. A side that would come out below one
// pixel is one pixel, so every copy can be written.
QSize fitToBox(int w, int h, int bw, int bh);

// "s_" + the file name without its last extension + ".jpg"; where that is
// longer than a file name may be, cut to fit as a thumbnail's name is, with a
// digest of the name without its extension before ".jpg".
QString scaledCopyName(const QString& fileName);

// True when both paths name the same existing file (links followed).
bool sameExistingFile(const QString& a, const QString& b);

} // namespace exporting
