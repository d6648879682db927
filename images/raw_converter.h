#pragma once
// Camera RAW conversion, done in-process with LibRaw: a RAW file becomes a
// TIFF picture at a target path, at screen size or at full size, turned by the
// rotation that the file's EXIF orientation asks for.

#include <QImage>
#include <QString>
#include <QVariantList>

namespace veluma {

// The size argument that asks for the full-size picture.
inline constexpr int kRawFullSize = 0;
// The size of the cached screen picture: its longer side at most this many pixels.
inline constexpr int kRawCacheSize = 1500;

// Decodes the RAW file: full size for size 0; otherwise a picture whose longer
// side is at most `size`, taken from the camera's embedded preview when that
// has at least `size` pixels on its longer side, else from LibRaw's half-size
// decoding when that does, else from the whole decode. Turned clockwise
// by rotation degrees (0, 90, 180 or 270; other values turn nothing). Null when
// LibRaw cannot read the file, and, before anything is unpacked, when the
// sizes the file declares would take LibRaw beyond the picture budget or
// more pixels than its bytes can hold.
// Before it unpacks, it waits its turn in the decode budget for what the
// development takes at its peak.
QImage decodeRaw(const QString& source, int size, int rotation);

// The RAW conversion contract: source path, target TIFF path, size (1500 or 0)
// and rotation. Writes the TIFF through a file beside the target that is
// renamed over it; returns false when nothing was written. When the picture
// was decoded but could not be written (a full disk), writeFailure, if given,
// receives why; it is left empty when the file could not be decoded.
bool convertRawToTiff(const QString& source, const QString& target, int size, int rotation,
                      QString* writeFailure = nullptr);

// The conversion called with its parameters in order (source, target, size,
// rotation). Its text result is empty; whether it worked shows only in
// whether the target can then be opened.
QString OpenRawVX(const QVariantList& parameters);

} // namespace veluma
