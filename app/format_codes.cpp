/*
 * Finds the last dot in a file name and either looks up the suffix from there in a fixed table or
 * cuts it off.
 */
#include "app/format_codes.h"

#include <QHash>

namespace veluma {

namespace {

// Keys are lower case and include the dot. isRawFormat() splits the codes at 9, so a new RAW
// suffix needs a higher one.
const QHash<QString, int>& codeTable() {
    static const QHash<QString, int> table = {
        {".jpeg", 1}, {".jpe", 1},  {".jpg", 1},  {".tif", 2},  {".tiff", 2}, {".pict", 3},
        {".pic", 3},  {".pct", 3},  {".mac", 3},  {".jp2", 4},  {".png", 5},  {".psd", 9},
        {".nef", 10}, {".dng", 11}, {".cr2", 12}, {".crw", 13}, {".fpx", 14}, {".fpix", 14},
        {".raf", 15}, {".dcr", 16}, {".mrw", 17}, {".orf", 19}, {".ory", 19}, {".srf", 20},
        {".raw", 21}, {".mos", 22}, {".3fr", 23}, {".sr2", 24}, {".pef", 25}, {".srw", 26},
        {".arw", 27}, {".fff", 27},
    };
    return table;
}

} // namespace

int extension(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    // "trip.02.NEF" looks up ".nef" and gives 10; "trip." looks up "." and gives 0.
    return codeTable().value(name.mid(dot).toLower(), 0);
}

QString file_name(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "trip.02.jpg" gives "trip.02", and ".jpg" gives an empty name.
    return dot < 0 ? name : name.left(dot);
}

} // namespace veluma
