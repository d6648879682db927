/*
 * Builds small image files and measurements for tests. writeDng lays out a DNG byte by byte:
 * cfaValue supplies the sensor samples, TiffWriter collects tags and build turns them into an IFD
 * with absolute file offsets, so every block must be appended exactly where its offsets were
 * computed for. The other helpers write a banded JPEG, a PNG whose header claims another size,
 * edit tags through exiftool and measure how far peak memory rises while some work runs.
 */
#include "tests/test_images_fixtures.h"

#include <malloc.h>

#include <cstdint>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "platform/process.h"

namespace images_fixtures {

namespace {

// Little-endian TIFF writer for one IFD, enough for a DNG.
struct TiffWriter {
    // count is the number of values, not bytes: one rational has count 1 but 8 bytes of data. The
    // bytes are already little-endian when stored.
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count;
        std::vector<std::uint8_t> data; // value bytes, placed inline when 4 or fewer
    };
    // build writes entries in this order without sorting. TIFF wants ascending tags, so callers
    // must add them that way.
    std::vector<Entry> entries;

    // Keeps only the low 16 bits, so 60000 (0xEA60) becomes 60 EA.
    static void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
        b.push_back(v & 0xff);
        b.push_back((v >> 8) & 0xff);
    }
    static void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back((v >> (8 * i)) & 0xff);
    }
    void shorts(std::uint16_t tag, std::vector<std::uint32_t> v) {
        Entry e{tag, 3, static_cast<std::uint32_t>(v.size()), {}};
        for (auto x : v)
            put16(e.data, x);
        entries.push_back(e);
    }
    void longs(std::uint16_t tag, std::vector<std::uint32_t> v) {
        Entry e{tag, 4, static_cast<std::uint32_t>(v.size()), {}};
        for (auto x : v)
            put32(e.data, x);
        entries.push_back(e);
    }
    void bytes(std::uint16_t tag, std::vector<std::uint8_t> v, std::uint16_t type = 1) {
        entries.push_back({tag, type, static_cast<std::uint32_t>(v.size()), v});
    }
    // The terminating zero is stored and counted, as TIFF requires, so "Veluma" has count 7.
    void ascii(std::uint16_t tag, const char* s) {
        Entry e{tag, 2, 0, {}};
        for (const char* p = s; *p; ++p)
            e.data.push_back(static_cast<std::uint8_t>(*p));
        e.data.push_back(0);
        e.count = static_cast<std::uint32_t>(e.data.size());
        entries.push_back(e);
    }
    // Takes numerator and denominator in turn, so the list must have even length. Type 5 is
    // unsigned and 10 signed; both store the same 32-bit patterns.
    void rationals(std::uint16_t tag, std::uint16_t type, std::vector<std::int32_t> numDen) {
        Entry e{tag, type, static_cast<std::uint32_t>(numDen.size() / 2), {}};
        for (auto x : numDen)
            put32(e.data, static_cast<std::uint32_t>(x));
        entries.push_back(e);
    }

    // Lays out the IFD at `at`, its out-of-line values, then its data; the
    // next-IFD link points right after the data when `linked`.
    std::vector<std::uint8_t> build(std::uint32_t at, const std::vector<std::uint8_t>& data,
                                    bool linked) {
        // Two bytes of entry count, 12 per entry and four for the next-IFD link. The 24 entries of
        // a raw IFD without a packet take 294 bytes, so at offset 8 the out-of-line values start
        // at 302.
        const std::uint32_t ifdSize = 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        std::uint32_t extra = at + ifdSize;
        std::uint32_t extraSize = 0;
        // The rounding to even sizes must match the padding of tail below, or dataOffset would
        // miss the data.
        for (auto& e : entries)
            if (e.data.size() > 4)
                extraSize += static_cast<std::uint32_t>((e.data.size() + 1) & ~1u);
        const std::uint32_t dataOffset = extra + extraSize;
        // Tag 273 holds the strip offset, known only now. Callers add it with a four-byte
        // placeholder, so replacing it leaves the sizes computed above unchanged.
        for (auto& e : entries)
            if (e.tag == 273) {
                e.data.clear();
                put32(e.data, dataOffset);
            }
        std::vector<std::uint8_t> out;
        put16(out, static_cast<std::uint32_t>(entries.size()));
        std::vector<std::uint8_t> tail;
        for (auto& e : entries) {
            put16(out, e.tag);
            put16(out, e.type);
            put32(out, e.count);
            // Short values sit at the start of the four-byte field, so the short 16 is written as
            // 10 00 00 00.
            if (e.data.size() <= 4) {
                std::vector<std::uint8_t> v = e.data;
                v.resize(4, 0);
                out.insert(out.end(), v.begin(), v.end());
            } else {
                put32(out, extra + static_cast<std::uint32_t>(tail.size()));
                tail.insert(tail.end(), e.data.begin(), e.data.end());
                if (tail.size() & 1) tail.push_back(0);
            }
        }
        // The link is rounded up to an even offset and the padding byte below fills that gap. Both
        // agree only when `at` is even, since out.size() counts from there.
        const std::uint32_t end = dataOffset + static_cast<std::uint32_t>(data.size());
        put32(out, linked ? (end + 1) & ~1u : 0);
        out.insert(out.end(), tail.begin(), tail.end());
        out.insert(out.end(), data.begin(), data.end());
        if (linked && (out.size() & 1)) out.push_back(0);
        return out;
    }
};

std::uint32_t cfaValue(const images_fixtures::DngPicture& spec, int x, int y) {
    if (spec.pattern == images_fixtures::DngPicture::BrightTop)
        return y < spec.height / 2 ? 60000 : 2000;
    // RGGB cells: in cells of one colour of a checkerboard only the red site is
    // bright, in the others only the blue one.
    const bool redCell = ((x / 2) + (y / 2)) % 2 == 0;
    const bool redSite = x % 2 == 0 && y % 2 == 0;
    const bool blueSite = x % 2 == 1 && y % 2 == 1;
    // Cell (0,0) is bright at x=0, y=0 and the next cell to the right at x=3, y=1. Green sites
    // stay at 2000 in both.
    return (redCell ? redSite : blueSite) ? 60000 : 2000;
}

} // namespace

// Returns false when the preview can't be encoded, the file can't be opened or fewer bytes are
// written than built. A null preview leaves out both ways of embedding one.
bool writeDng(const QString& path, const DngPicture& spec) {
    const bool preview = !spec.preview.isNull();
    std::vector<std::uint8_t> jpeg;
    if (preview) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(spec.previewSizeUndeclared);
        if (!writer.write(spec.preview)) return false;
        jpeg.assign(encoded.begin(), encoded.end());
    }
    // A preview goes into exactly one place: its own IFD, or the packet in tag 34310 when its size
    // is to stay undeclared.
    const bool previewIfd = preview && !spec.previewSizeUndeclared;
    const int width = spec.width, height = spec.height;
    std::vector<std::uint8_t> strip;
    strip.reserve(static_cast<size_t>(width) * height * 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            TiffWriter::put16(strip, cfaValue(spec, x, y));
    // A valid declared size changes only the tags, along with the compression value 7. The strip
    // and its byte count in tag 279 still follow width and height.
    const bool declares = spec.declared.isValid();
    const int declaredWidth = declares ? spec.declared.width() : width;
    const int declaredHeight = declares ? spec.declared.height() : height;
    TiffWriter t;
    t.longs(254, {0});
    t.longs(256, {static_cast<std::uint32_t>(declaredWidth)});
    t.longs(257, {static_cast<std::uint32_t>(declaredHeight)});
    t.shorts(258, {16});
    t.shorts(259, {declares ? 7u : 1u});
    t.shorts(262, {32803});
    t.ascii(271, "Veluma");
    t.ascii(272, "Test Camera");
    t.longs(273, {0});
    t.shorts(274, {static_cast<std::uint32_t>(spec.orientation)});
    t.shorts(277, {1});
    t.longs(278, {static_cast<std::uint32_t>(declaredHeight)});
    t.longs(279, {static_cast<std::uint32_t>(strip.size())});
    t.shorts(284, {1});
    t.shorts(33421, {2, 2});
    // 0, 1, 1, 2 stand for red, green, green, blue, the cell layout cfaValue assumes.
    t.bytes(33422, {0, 1, 1, 2});
    if (preview && spec.previewSizeUndeclared) {
        // One packet: "PKTS", a version, a 40-byte name, the size, the data.
        std::vector<std::uint8_t> packet;
        TiffWriter::put32(packet, 0x504b5453);
        TiffWriter::put32(packet, 1);
        // The array's remaining 23 bytes are zero, and sizeof copies all 40, so the JPEG always
        // starts 52 bytes into the packet.
        const char name[40] = "JPEG_preview_data";
        packet.insert(packet.end(), name, name + sizeof name);
        TiffWriter::put32(packet, static_cast<std::uint32_t>(jpeg.size()));
        packet.insert(packet.end(), jpeg.begin(), jpeg.end());
        t.bytes(34310, packet, 7);
    }
    t.bytes(50706, {1, 4, 0, 0});
    t.bytes(50707, {1, 1, 0, 0});
    t.ascii(50708, "Veluma Test Camera");
    t.longs(50714, {0});
    t.longs(50717, {65535});
    // Nine signed rationals over 10000 that form the identity matrix.
    t.rationals(50721, 10,
                {10000, 10000, 0, 10000, 0, 10000, 0, 10000, 10000, 10000, 0, 10000, 0, 10000, 0,
                 10000, 10000, 10000});
    t.rationals(50728, 5, {1, 1, 1, 1, 1, 1});
    t.shorts(50778, {21});
    // Byte order mark, the number 42 and the offset of the first IFD. That offset must equal the 8
    // passed to build.
    std::vector<std::uint8_t> bytes = {'I', 'I', 42, 0};
    TiffWriter::put32(bytes, 8);
    const std::vector<std::uint8_t> raw = t.build(8, strip, previewIfd);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    if (previewIfd) {
        // The camera's JPEG preview, in an IFD of its own after the raw one.
        TiffWriter p;
        p.longs(254, {1});
        p.longs(256, {static_cast<std::uint32_t>(spec.preview.width())});
        p.longs(257, {static_cast<std::uint32_t>(spec.preview.height())});
        p.shorts(258, {8, 8, 8});
        p.shorts(259, {7});
        p.shorts(262, {6});
        p.longs(273, {0});
        p.shorts(277, {3});
        p.longs(278, {static_cast<std::uint32_t>(spec.preview.height())});
        p.longs(279, {static_cast<std::uint32_t>(jpeg.size())});
        // The raw block was padded to an even end, so bytes.size() is the very offset its link
        // holds. Ten entries take 126 bytes and the three shorts of tag 258 six more, which puts
        // the JPEG 132 bytes further on.
        const std::vector<std::uint8_t> ifd =
            p.build(static_cast<std::uint32_t>(bytes.size()), jpeg, false);
        bytes.insert(bytes.end(), ifd.begin(), ifd.end());
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool writeTinyDng(const QString& path, int width, int height, int orientation) {
    DngPicture spec;
    spec.width = width;
    spec.height = height;
    spec.orientation = orientation;
    return writeDng(path, spec);
}

namespace {
// The field name must include its colon. For "VmHWM:  5120 kB" it returns 5120; it returns -1 when
// the file can't be opened or no line matches.
long statusKB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ')[0].toLong();
    return -1;
}
} // namespace

// Returns the rise of the peak above its level just before the work, in units of 1024 kB. If the
// peak can't be reset or first read, it returns -1 and the work never runs.
double peakMemoryGrowthMB(const std::function<void()>& work) {
    // Large blocks go back to the system when they are freed, so the peak
    // counts the memory in use, not blocks each thread's heap keeps for reuse.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Writing 5 to clear_refs sets the peak back to the present size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return -1;
    // QFile buffers the write, so closing is what makes sure the reset reaches the kernel before
    // the starting peak is read.
    clear.close();
    const long before = statusKB("VmHWM:");
    if (before < 0) return -1;
    work();
    return (statusKB("VmHWM:") - before) / 1024.0;
}

// The file is changed in place with no backup copy left beside it; the path goes last, after all
// options.
bool exiftoolWrite(const QString& path, const QStringList& tagArguments) {
    QStringList args = tagArguments;
    args << QStringLiteral("-overwrite_original") << path;
    return veluma::runProcess(QStringLiteral("exiftool"), args, 30000).ok();
}

// The top quarter is black and the rest white: a height of 100 gives black rows 0 to 24, and one
// below 4 gives none.
bool writeBandedJpeg(const QString& path, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < height / 4; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    return img.save(path, "JPEG", 95);
}

// Only the header claims the given size; the pixel data remains that of the 4 by 4 image.
// Recomputing the header CRC keeps the chunk valid for readers that check it.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    QImage tiny(4, 4, QImage::Format_RGB32);
    tiny.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, "PNG");
    // IHDR: length at 8, type and data from 12 to 28, CRC of type and data at 29.
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers high byte first, so a width of 1000 becomes 00 00 03 E8.
        bytes[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
        bytes[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
    }
    // CRC-32 over the 17 bytes of type and data, which must already hold the new size. PNG needs
    // both the all-ones start and the final inversion.
    quint32 crc = 0xffffffffu;
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<quint8>(bytes[i]);
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    return bytes;
}

} // namespace images_fixtures
