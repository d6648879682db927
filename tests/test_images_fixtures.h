#pragma once
// Fixtures for the image collection tests: a tiny camera RAW file (a DNG) and
// JPEGs whose EXIF is written by exiftool.

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace images_fixtures {

// Writes an uncompressed 16-bit RGGB Bayer DNG of width x height pixels whose
// top half is bright and bottom half dark, with the given EXIF orientation
// (1 normal, 6 rotate 90 CW, 8 rotate 270 CW).
bool writeTinyDng(const QString& path, int width = 64, int height = 48, int orientation = 1);

// An uncompressed 16-bit RGGB Bayer DNG, optionally with the camera's JPEG
// preview embedded in an IFD of its own or in a metadata packet.
struct DngPicture {
    int width = 64, height = 48;
    int orientation = 1;
    // BrightTop: the top half bright, the bottom half dark. Cells: a
    // checkerboard of 2 x 2 Bayer cells, pure red in one colour and pure blue
    // in the other, which only a decode of one pixel per cell (no
    // interpolation between cells) shows at full contrast.
    enum Pattern { BrightTop, Cells } pattern = BrightTop;
    QImage preview; // embedded as a JPEG when not null
    // When set, the preview is a progressive JPEG in a Leaf metadata packet
    // of the raw IFD: nothing in the file gives its size, and LibRaw, which
    // reads the sides of a baseline JPEG only, finds it with none.
    bool previewSizeUndeclared = false;
    // When valid, the file declares a lossless JPEG picture of this size
    // while its data holds only the plain width x height picture: a damaged
    // or hostile file, which LibRaw unpacks as a black picture of the
    // declared size without complaint.
    QSize declared;
};
bool writeDng(const QString& path, const DngPicture& picture);

// How much the process's peak resident memory grew while work ran, in MB,
// or a negative number when the peak cannot be reset to measure it.
double peakMemoryGrowthMB(const std::function<void()>& work);

// Runs exiftool with the arguments on the file (tags like "-Model=X"); true on success.
bool exiftoolWrite(const QString& path, const QStringList& tagArguments);

// A white JPEG with a black band along its top edge, for probing turns.
bool writeBandedJpeg(const QString& path, int width, int height);

// A PNG that declares width x height but holds only a few bytes of pixel data.
QByteArray pngHeaderOnly(quint32 width, quint32 height);

} // namespace images_fixtures
