#include "images/picture_reader.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>

#include "images/jpeg_ending.h"
#include "platform/decode_budget.h"
#include "platform/picture_budget.h"

namespace veluma {

namespace {

std::atomic<bool> g_fullSizeDecoding{false};
std::function<void(const QString&, QSize)> g_coveringDecodeHook;

bool withinLimit(const QSize& size) {
    if (!size.isValid() || size.isEmpty()) return false;
    const double bytes = 4.0 * size.width() * size.height();
    return bytes <= kPictureAllocationLimitMB * 1024.0 * 1024.0;
}

// The bytes a pixel of a decoded picture of the format takes, at least one.
qint64 bytesPerPixel(QImage::Format format) {
    if (format == QImage::Format_Invalid) return 4;
    return std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

// Whether a PNG file's header says its rows are interlaced (byte 28, in the
// header chunk that follows the signature); unreadable counts as interlaced.
bool pngInterlaced(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray head = file.read(29);
    return head.size() < 29 || head.mid(12, 4) != "IHDR" || head.at(28) != 0;
}

// The most memory a read of a picture of the declared size takes at once, at
// the scaled size when that is valid. A JPEG decoder reads at the reduced
// scale (1/2, 1/4, 1/8) that covers the scaled size and rescales only that;
// a PNG of 32 bits a pixel whose rows are not interlaced is read at the
// scaled size row by row. Every other decoder decodes the whole picture
// before it scales; and scaling a picture that is not of 32 bits a pixel goes
// through a copy converted for the scaler, with a byte a pixel of rows beside
// it, as a whole read of one goes through its copy of 32 bits a pixel. A
// picture whose size is not declared counts as the whole budget.
qint64 readCost(QImageReader& reader, const QSize& size, const QSize& scaled) {
    if (!size.isValid() || size.isEmpty()) return decodeBudget();
    const qint64 pixels = qint64(size.width()) * size.height();
    const bool scaling = scaled.isValid() && scaled != size;
    if (reader.format() == "jpeg") {
        if (!scaling) return 4 * pixels;
        const QSize reduced = coveringJpegSize(size, scaled);
        qint64 cost = 4 * qint64(reduced.width()) * reduced.height();
        if (reduced != scaled) cost += 4 * qint64(scaled.width()) * scaled.height();
        return cost;
    }
    const QImage::Format format = reader.imageFormat();
    const bool thirtyTwo = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                           format == QImage::Format_ARGB32_Premultiplied;
    if (scaling && thirtyTwo && reader.format() == "png" && scaled.width() <= size.width() &&
        scaled.height() <= size.height() && !pngInterlaced(reader.fileName()))
        return 4 * qint64(scaled.width()) * scaled.height() + 4 * 6 * qint64(size.width());
    const qint64 bytes = bytesPerPixel(format);
    if (thirtyTwo) return pixels * bytes;
    // The program's pictures are of 32 bits a pixel: one decoded in fewer
    // becomes one, and the two are held at once.
    if (!scaling) return pixels * (bytes + 4);
    return pixels * (bytes + std::max<qint64>(bytes, 4) + 1);
}

// The bytes of a JPEG file its reader decodes from memory. Qt's JPEG decoder
// takes a file in pieces of 4 KB, and near the end of each piece it decodes on
// its slow path; from the whole file in memory it decodes a camera photograph
// about a tenth faster, to the same pixels. A file beyond a few camera
// photographs' size is read in pieces, so the workers reading side by side
// hold little beside their pictures. Each thread reads into memory of its own
// kept from one file to the next: mapped afresh for every file and unmapped
// after it, it had the workers' page faults wait on one another's unmapping,
// and the load ran slower than reading in pieces.
constexpr qint64 kJpegBytesInMemory = 16LL << 20;
constexpr qint64 kJpegBytesKept = 8LL << 20;

class JpegBytes {
  public:
    JpegBytes() : bytes(threadBytes()) {}
    ~JpegBytes() {
        buffer.close();
        if (bytes.capacity() > kJpegBytesKept) bytes = QByteArray();
    }
    JpegBytes(const JpegBytes&) = delete;
    JpegBytes& operator=(const JpegBytes&) = delete;

    // Reads the file of the size whole; false when it is not of that size now.
    bool read(const QString& path, qint64 size) {
        QFile file(path);
        bytes.resize(size);
        return file.open(QIODevice::ReadOnly) && file.read(bytes.data(), size) == size &&
               file.atEnd();
    }

    QByteArray& bytes;
    QBuffer buffer;

  private:
    static QByteArray& threadBytes() {
        thread_local QByteArray kept;
        return kept;
    }
};

// A reader for a regular file only: a folder or a device never reaches the
// decoder, nor does a JPEG whose picture is not all there (ending, when
// given, says how a JPEG ends). A JPEG that declares a size beyond the limit
// is left to the size test of its reader, unlooked at. With `inMemory`, a
// whole JPEG within kJpegBytesInMemory is read from its bytes held there,
// which must outlive the reader's reads.
bool openReader(QImageReader& reader, const QString& path, JpegEnding* ending = nullptr,
                JpegBytes* inMemory = nullptr) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;
    applyPictureAllocationLimit();
    reader.setFileName(info.absoluteFilePath());
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!reader.canRead()) return false;
    if (reader.format() != "jpeg") return true;
    const QSize size = reader.size();
    if (size.isValid() && !withinLimit(size)) return true;
    // Bytes read into memory are looked at and decoded as they were read.
    const bool held = inMemory && info.size() <= kJpegBytesInMemory &&
                      inMemory->read(info.absoluteFilePath(), info.size());
    const JpegEnding end =
        held ? jpegEnding(info.absoluteFilePath(),
                          reinterpret_cast<const uchar*>(inMemory->bytes.constData()),
                          inMemory->bytes.size())
             : jpegEnding(info.absoluteFilePath());
    if (ending) *ending = end;
    if (end != JpegEnding::Whole) return false;
    if (held) {
        inMemory->buffer.setBuffer(&inMemory->bytes);
        inMemory->buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&inMemory->buffer);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(false);
    }
    return true;
}

} // namespace

void applyPictureAllocationLimit() {
    // Set once: readers on several threads must not write the limit side by side.
    static const bool applied = [] {
        QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
        return true;
    }();
    (void)applied;
}

QSize declaredPictureSize(const QString& path) {
    QImageReader reader;
    if (!openReader(reader, path)) return {};
    return reader.size();
}

QImage readPictureFile(const QString& path) {
    QImageReader reader;
    if (!openReader(reader, path)) return {};
    // A format that cannot tell its size up front is bounded by the reader's own limit.
    const QSize size = reader.size();
    if (size.isValid() && !withinLimit(size)) return {};
    const DecodeHold hold(readCost(reader, size, {}));
    if (!hold.granted()) return {};
    return reader.read();
}

bool pictureFileReadable(const QString& path) {
    struct Known {
        qint64 size;
        QDateTime changed;
        bool readable;
    };
    static QMutex guard;
    static QHash<QString, Known> known;
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    {
        const QMutexLocker lock(&guard);
        const auto it = known.constFind(path);
        if (it != known.cend() && it->size == info.size() && it->changed == info.lastModified())
            return it->readable;
    }
    const bool readable = !readPictureFile(path).isNull();
    const QMutexLocker lock(&guard);
    known.insert(path, {info.size(), info.lastModified(), readable});
    return readable;
}

QString pictureReadProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("The File Does Not Exist.");
    if (!info.isFile()) return QStringLiteral("It Is Not A Regular File.");
    if (!info.isReadable()) return QStringLiteral("The File Cannot Be Opened.");
    QImageReader reader;
    JpegEnding ending = JpegEnding::Whole;
    if (openReader(reader, path, &ending)) {
        const QSize size = reader.size();
        if (size.isValid() && !withinLimit(size))
            return QStringLiteral("Its Size Of %1 x %2 Pixels Is More Than The Program Can Read.")
                .arg(size.width())
                .arg(size.height());
    }
    if (ending == JpegEnding::CutOff)
        return QStringLiteral("The File Is Cut Off Before The End Of Its Picture.");
    return QStringLiteral("It Is Not A Picture The Program Can Read.");
}

QImage readPicturePreview(const QString& path, int width) {
    if (width <= 0) return {};
    JpegBytes bytes;
    QImageReader reader;
    if (!openReader(reader, path, nullptr, &bytes)) return {};
    const QSize size = reader.size();
    if (!size.isValid()) {
        // Without a declared size there is nothing to decode at reduced size.
        const DecodeHold hold(readCost(reader, size, {}));
        if (!hold.granted()) return {};
        QImage full = reader.read();
        const QSize target = previewSize(full.size(), width);
        if (full.isNull() || target.isEmpty()) return {};
        return full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!withinLimit(size)) return {};
    const QSize target = previewSize(size, width);
    if (target.isEmpty()) return {};
    // A one-bit picture reduced as it is decoded loses its palette and comes
    // out black and white: it is decoded whole and reduced in full colour. The
    // budget counts the reduction either way, the reader's own or the
    // full-colour copy.
    const bool oneBit = reader.imageFormat() == QImage::Format_Mono ||
                        reader.imageFormat() == QImage::Format_MonoLSB;
    if (!oneBit) reader.setScaledSize(target);
    const DecodeHold hold(readCost(reader, size, target));
    if (!hold.granted()) return {};
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.depth() == 1)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32);
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QSize coveringJpegSize(const QSize& full, const QSize& need) {
    for (const int k : {8, 4, 2}) {
        const QSize reduced((full.width() + k - 1) / k, (full.height() + k - 1) / k);
        if (reduced.width() >= need.width() && reduced.height() >= need.height()) return reduced;
    }
    return full;
}

QImage readPictureCovering(const QString& path, const std::function<QSize(QSize)>& drawnSize,
                           QSize* fullSize) {
    JpegBytes bytes;
    QImageReader reader;
    if (!openReader(reader, path, nullptr, &bytes)) return {};
    const QSize size = reader.size();
    if (size.isValid() && !withinLimit(size)) return {};
    QSize reduced;
    if (size.isValid() && drawnSize && reader.format() == "jpeg" && !g_fullSizeDecoding) {
        // The decoder's own scales read only what the drawn size needs;
        // asking for exactly that size leaves no rescale inside the reader.
        reduced = coveringJpegSize(size, drawnSize(size));
        if (reduced != size) reader.setScaledSize(reduced);
    }
    const DecodeHold hold(readCost(reader, size, reduced));
    if (!hold.granted()) return {};
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (g_coveringDecodeHook) g_coveringDecodeHook(path, image.size());
    if (fullSize) *fullSize = size.isValid() ? size : image.size();
    return image;
}

void setCoveringDecodeHookForTesting(std::function<void(const QString& path, QSize decoded)> hook) {
    g_coveringDecodeHook = std::move(hook);
}

void setFullSizeDecoding(bool on) {
    g_fullSizeDecoding = on;
}

} // namespace veluma
