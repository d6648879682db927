#pragma once
// Reading picture files within a memory bound: the reader refuses pictures
// whose decoded size would pass the allocation limit, previews are decoded
// at reduced size instead of as a full picture scaled afterwards, and every
// read holds what it takes at its peak of the program's decode budget while
// it runs, waiting its turn when the reads under way leave no room.

#include <functional>

#include <QImage>
#include <QSize>
#include <QString>

namespace veluma {

// The largest decoded picture the program accepts, in megabytes (32 bits a pixel).
inline constexpr int kPictureAllocationLimitMB = 1024;

// Makes the limit the one QImageReader enforces; called before every read.
void applyPictureAllocationLimit();

// The pixel size a file declares, read from its header only; empty when the
// file is not a picture the reader knows.
QSize declaredPictureSize(const QString& path);

// The whole picture, or a null image when the file cannot be read, is not a
// picture, is a JPEG whose data ends before its picture does, or would pass
// the allocation limit. The format is taken from the
// contents, so a mislabelled file still reads when its contents are a picture.
QImage readPictureFile(const QString& path);

// Whether readPictureFile gives a picture for the file. The answer is kept
// for the file as it stands (its size and time of change), so a preview that
// asks at every redraw reads the file again only after it has changed.
bool pictureFileReadable(const QString& path);

// Why a file gives no picture, as a short sentence for a message: the file is
// missing, is no regular file, cannot be opened, declares a size beyond the
// allocation limit, is a JPEG cut off before the end of its picture, or is no
// picture the reader can decode.
QString pictureReadProblem(const QString& path);

// The picture decoded at width x (width * H / W) pixels (H, W the declared
// size), decoding at reduced size where the format allows it. Null as above.
QImage readPicturePreview(const QString& path, int width);

// The picture for drawing at the size drawnSize gives for its full size: a
// JPEG drawn smaller than it is decodes at the smallest of its reduced scales
// (1/2, 1/4, 1/8) that still covers that size; every other picture, and one
// drawn at or above its size, decodes whole. fullSize receives the size the
// whole picture has. Null as above.
QImage readPictureCovering(const QString& path, const std::function<QSize(QSize)>& drawnSize,
                           QSize* fullSize);

// Called, when set, on the thread that decodes, with each file that
// readPictureCovering decodes and the size it decoded it at. Set it only while
// no decode runs; an empty function ends it.
void setCoveringDecodeHookForTesting(std::function<void(const QString& path, QSize decoded)> hook);

// The smallest JPEG scale of full that is at least need on both sides: the
// decoder's size at 1/8, 1/4 or 1/2 (sides rounded up), else full itself.
QSize coveringJpegSize(const QSize& full, const QSize& need);

// Every drawn picture decoded whole and scaled afterwards, as the reference
// that comparisons and the benchmark measure the reduced decode against.
void setFullSizeDecoding(bool on);

} // namespace veluma
