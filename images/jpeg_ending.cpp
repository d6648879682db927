#include "images/jpeg_ending.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/decode_budget.h"

namespace veluma {

namespace {

// What the markers alone tell of a file.
enum class Markers { EndFound, EndMissing, CutInHeaders, Damaged };

Markers readMarkers(const uchar* data, qint64 size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return Markers::Damaged;
    qint64 pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF) return Markers::Damaged;
        while (pos < size && data[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= size) return Markers::CutInHeaders;
        const uchar marker = data[pos++];
        if (marker == 0xD9) return Markers::EndFound;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (pos + 1 >= size) return Markers::CutInHeaders;
        const qint64 length = (qint64(data[pos]) << 8) | data[pos + 1];
        if (length < 2) return Markers::Damaged;
        pos += length;
        if (pos > size) return Markers::CutInHeaders;
        if (marker == 0xDA) {
            // The end marker is nearly always the file's last two bytes; only a
            // file with bytes after its end, or without an end, is searched.
            if (size >= 2 && data[size - 2] == 0xFF && data[size - 1] == 0xD9)
                return Markers::EndFound;
            if (pos >= size) return Markers::EndMissing;
            const uchar* last = data + size - 1;
            for (const uchar* p = data + pos;
                 (p = static_cast<const uchar*>(std::memchr(p, 0xFF, last - p))) != nullptr; ++p)
                if (p[1] == 0xD9) return Markers::EndFound;
            return Markers::EndMissing;
        }
    }
    return Markers::CutInHeaders;
}

// The decoder's errors end its work through a jump; its warnings are only noted.
struct Watch {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool ranShort = false; // a scan needed more data than the file holds
};

void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Watch*>(info->err)->failed, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<Watch*>(info->err)->ranShort = true;
}

// A decoder, made and ended with its scope. Its errors jump to
// watch.failed, which each user sets right after making it, before any
// work: the jump lands in the user's own frame, where nothing is left to end.
struct Decoder {
    jpeg_decompress_struct info{}; // destroying one never made does nothing
    Watch watch;
    Decoder() {
        info.err = jpeg_std_error(&watch.manager);
        watch.manager.error_exit = onError;
        watch.manager.emit_message = onMessage;
    }
    void read(const uchar* data, qint64 size) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

// The bytes the decoder keeps of the whole picture while it reads a file of
// several scans (each block's 64 coefficients of 2 bytes), 0 for one scan, or
// -1 when the header cannot be read.
qint64 coefficientBytes(const uchar* data, qint64 size) {
    Decoder d;
    if (setjmp(d.watch.failed)) return -1;
    d.read(data, size);
    qint64 bytes = 0;
    if (jpeg_has_multiple_scans(&d.info))
        for (int c = 0; c < d.info.num_components; ++c)
            bytes += qint64(d.info.comp_info[c].width_in_blocks) *
                     d.info.comp_info[c].height_in_blocks * DCTSIZE2 * qint64(sizeof(JCOEF));
    return bytes;
}

// Decodes the file at an eighth of its size, for what the decoder finds, not
// for the picture: its data runs short inside a scan, or a progressive
// picture lacks the scans that bring some coefficient to its full precision.
JpegEnding decodesWhole(const uchar* data, qint64 size) {
    Decoder d;
    if (setjmp(d.watch.failed)) return JpegEnding::Damaged;
    d.read(data, size);
    d.info.scale_num = 1;
    d.info.scale_denom = 8;
    d.info.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&d.info);
    JSAMPARRAY row =
        (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
                                    d.info.output_width * d.info.output_components, 1);
    while (d.info.output_scanline < d.info.output_height && !d.watch.ranShort)
        jpeg_read_scanlines(&d.info, row, 1);
    bool whole = !d.watch.ranShort;
    if (whole && d.info.progressive_mode)
        for (int c = 0; c < d.info.num_components && whole; ++c)
            for (int k = 0; k < DCTSIZE2 && whole; ++k)
                whole = d.info.coef_bits[c][k] == 0;
    return whole ? JpegEnding::Whole : JpegEnding::CutOff;
}

JpegEnding lookWithDecoder(const uchar* data, qint64 size) {
    const qint64 kept = coefficientBytes(data, size);
    if (kept < 0) return JpegEnding::CutOff; // the header itself is incomplete
    const DecodeHold hold(kept);
    if (!hold.granted()) return JpegEnding::Unknown;
    return decodesWhole(data, size);
}

} // namespace

JpegEnding jpegEnding(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return JpegEnding::Damaged;
    const qint64 size = file.size();
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (!data) return JpegEnding::Damaged;
    return jpegEnding(path, data, size);
}

JpegEnding jpegEnding(const QString& path, const uchar* data, qint64 size) {
    if (!data || size <= 0) return JpegEnding::Damaged;
    switch (readMarkers(data, size)) {
    case Markers::EndFound:
        return JpegEnding::Whole;
    case Markers::CutInHeaders:
        return JpegEnding::CutOff;
    case Markers::Damaged:
        return JpegEnding::Damaged;
    case Markers::EndMissing:
        break;
    }
    struct Known {
        qint64 size;
        QDateTime changed;
        JpegEnding ending;
    };
    static QMutex guard;
    static QHash<QString, Known> known;
    const QFileInfo info(path);
    {
        const QMutexLocker lock(&guard);
        const auto it = known.constFind(path);
        if (it != known.cend() && it->size == size && it->changed == info.lastModified())
            return it->ending;
    }
    const JpegEnding ending = lookWithDecoder(data, size);
    if (ending != JpegEnding::Unknown) {
        const QMutexLocker lock(&guard);
        known.insert(path, {size, info.lastModified(), ending});
    }
    return ending;
}

} // namespace veluma
