#pragma once
// The previews of the image set, held compactly: the first previews made are
// kept as they are, within a share of memory (kAsMadePreviewBytes), and each
// one beyond it has its pixels encoded without loss, a few times smaller than
// the 32-bit picture, and decoded again for the canvases that draw it. The
// previews decoded last stay decoded in one small cache shared by all, so the
// canvases that draw the same previews again (the strip, the view, the sheet)
// find them ready.

#include <memory>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "platform/picture.h"

namespace veluma {

class HeldPreview {
  public:
    // The preview picture held: opaque, 32 bits a pixel, no mask (a preview
    // is drawn on white). Its pixels come back exactly from picture().
    static std::shared_ptr<const HeldPreview> hold(const Picture& preview);

    // Puts the picture this preview was held from in the cache, as the one
    // drawn next: a preview made on a worker is drawn by the window thread
    // when it takes it, from the picture the worker made.
    void keepDecoded(const Picture& preview) const;

    ~HeldPreview();
    HeldPreview(const HeldPreview&) = delete;
    HeldPreview& operator=(const HeldPreview&) = delete;

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    bool isNull() const { return size_.isEmpty(); }

    // The preview's picture, exactly as it was held: from the cache, or
    // decoded (on any thread) and put in the cache.
    Picture picture() const;

    // The bytes its pixels take as held: the picture's, or the encoded ones.
    qint64 heldBytes() const;
    // Whether it is held as it was made, not encoded.
    bool heldAsMade() const { return !asMade_.isNull(); }

  private:
    explicit HeldPreview(QSize size);
    QSize size_;
    QImage asMade_;      // the picture as made, within the share; or
    QByteArray encoded_; // its pixels encoded
};

// The most bytes of previews held as they were made, beside the encoded ones:
// a load of a few hundred images pays no coding, and 2048 previews of the
// largest shape, most of them encoded, still fit a load's memory.
inline constexpr qint64 kAsMadePreviewBytes = 256LL * 1024 * 1024;

// The share the previews made from now on are held in as made; tests set a
// smaller one (0: every preview encoded), kAsMadePreviewBytes sets it back.
void setAsMadePreviewShare(qint64 bytes);

// The most bytes of decoded previews the cache keeps: the previews drawn
// last, within about this many bytes.
inline constexpr qint64 kDecodedPreviewCacheBytes = 96LL * 1024 * 1024;

// Decodes the previews a canvas is about to draw that are not decoded yet,
// on the workers and the calling thread together, and puts them in the cache
// (as many as it holds), so a canvas of many previews (a sheet's cells, the
// strip) waits for the slowest decode rather than for all of them in turn.
void decodeTogether(const std::vector<const HeldPreview*>& previews);

// A 32-bit picture of the size, its pixels not set, on memory a preview let
// go of before where one of its size is free. A folder's previews are made
// and let go of one after another as the cache turns over: each new one
// mapped afresh and each one let go of unmapped would have every worker's
// page faults wait on the window thread's unmapping. Null when it cannot be
// had.
QImage previewPicture(QSize size);

// Pixel codec of the held previews, lossless for every opaque 32-bit picture:
// the colours decorrelated (green, red and blue less green), each predicted
// from its left, upper and upper-left neighbours, and the residues entropy-coded.
QByteArray encodePreviewPixels(const QImage& rgb32);
// The picture of the given size from its encoded pixels; null when they do
// not decode to that size.
QImage decodePreviewPixels(const QByteArray& encoded, QSize size);

} // namespace veluma
