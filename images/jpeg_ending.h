#pragma once
// How a JPEG file ends. A JPEG decoder fills a picture whose data ran out
// with grey and reports success, so a JPEG is read only when its data holds
// the whole picture: its end marker follows its scans, or, without the end
// marker (lost in a copy), the decoder still finds every scan whole.

#include <QString>
#include <QtGlobal>

namespace veluma {

enum class JpegEnding {
    Whole,   // the whole picture is there, with or without its end marker
    CutOff,  // the data ends before the picture does
    Damaged, // the file is no JPEG the decoder can follow
    Unknown, // it could not be told now: the decode budget had no room for the look
};

// How the JPEG file at path ends. A file whose end marker follows its first
// scan is told at once; one without it is decoded once at a reduced size to
// see whether its data runs out, and the answer is kept for the file as it
// stands (its size and time of change). A file that is not a JPEG is Damaged.
JpegEnding jpegEnding(const QString& path);
// The same for the file at path read whole into data, told from those bytes.
JpegEnding jpegEnding(const QString& path, const uchar* data, qint64 size);

} // namespace veluma
