#pragma once
// What a view of the View page asks to have decoded for its full draw.

#include <QDateTime>
#include <QSize>
#include <QString>

namespace veluma {

// One picture a view asks for: the image file, the file that is decoded for
// it (the cache picture of a camera RAW file) with that file's date and size,
// so a changed file decodes anew, the quarter turns, and the size of the view
// it is fitted into with the screen's device pixels per view pixel.
struct ViewRequest {
    QString file;
    QString read;
    QDateTime modified;
    qint64 size = -1;
    int turns = 0;
    QSize area;
    qreal pixelRatio = 1;
    bool operator==(const ViewRequest&) const = default;
};

} // namespace veluma
