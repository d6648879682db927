#pragma once
// The previews of the image set, held compactly: each preview's pixels are
// kept encoded without loss, a few times smaller than the 32-bit picture, and
// decoded again for the canvases that draw it. The previews decoded last stay
// decoded in one small cache shared by all, so the canvases that draw the same
// previews again (the strip, the view, the sheet) find them ready.

#include <memory>
#include <vector>

#include <QByteArray>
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

    // The bytes the encoded pixels take.
    qint64 heldBytes() const { return encoded_.size(); }

  private:
    explicit HeldPreview(QSize size);
    QSize size_;
    QByteArray encoded_;
};

// The most bytes of decoded previews the cache keeps: the previews drawn
// last, within about this many bytes.
inline constexpr qint64 kDecodedPreviewCacheBytes = 96LL * 1024 * 1024;

// The bytes the cache holds now.
qint64 decodedPreviewCacheBytes();

// Decodes the previews a canvas is about to draw that are not decoded yet,
// on the workers and the calling thread together, and puts them in the cache
// (as many as it holds), so a canvas of many previews (a sheet's cells, the
// strip) waits for the slowest decode rather than for all of them in turn.
void decodeTogether(const std::vector<const HeldPreview*>& previews);

// Pixel codec of the held previews, lossless for every opaque 32-bit picture:
// the colours decorrelated (green, red and blue less green), each predicted
// from its left, upper and upper-left neighbours, and the residues entropy-coded.
QByteArray encodePreviewPixels(const QImage& rgb32);
// The picture of the given size from its encoded pixels; null when they do
// not decode to that size.
QImage decodePreviewPixels(const QByteArray& encoded, QSize size);

} // namespace veluma
