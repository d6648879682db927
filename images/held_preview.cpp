#include "images/held_preview.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

// The literal coding mode of the compressor is among zstd's advanced
// parameters; the library says when it does not take it.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELUMA_HAVE_AVX2_PATH 1
#include <immintrin.h>
#endif

#include "platform/worker_pool.h"

namespace veluma {

namespace {

// The previews decoded last, the latest first, within kDecodedPreviewCacheBytes.
class DecodedCache {
  public:
    QImage find(const HeldPreview* preview) {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(preview);
        if (it == entries_.end()) return {};
        order_.splice(order_.begin(), order_, it->second);
        return it->second->image;
    }

    void put(const HeldPreview* preview, const QImage& image) {
        std::vector<QImage> going; // let go outside the lock, as drop() does
        std::lock_guard lock(mutex_);
        if (entries_.count(preview)) return;
        order_.push_front({preview, image});
        entries_.emplace(preview, order_.begin());
        bytes_ += image.sizeInBytes();
        // The one just put stays, however large.
        while (bytes_ > kDecodedPreviewCacheBytes && order_.size() > 1) {
            bytes_ -= order_.back().image.sizeInBytes();
            entries_.erase(order_.back().preview);
            going.push_back(std::move(order_.back().image));
            order_.pop_back();
        }
    }

    void drop(const HeldPreview* preview) {
        QImage going; // let go outside the lock
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(preview);
        if (it == entries_.end()) return;
        going = it->second->image;
        bytes_ -= going.sizeInBytes();
        order_.erase(it->second);
        entries_.erase(it);
    }

    bool holds(const HeldPreview* preview) {
        std::lock_guard lock(mutex_);
        return entries_.count(preview) > 0;
    }

  private:
    struct Entry {
        const HeldPreview* preview;
        QImage image;
    };
    std::mutex mutex_;
    std::list<Entry> order_;
    std::unordered_map<const HeldPreview*, std::list<Entry>::iterator> entries_;
    qint64 bytes_ = 0;
};

DecodedCache& cache() {
    static DecodedCache* c = new DecodedCache; // outlives every preview
    return *c;
}

// The memory of previews let go of, kept for the next ones of their size
// within kKeptBytes; beyond it, freed.
class PictureMemory {
  public:
    struct Block {
        uchar* data;
        size_t bytes;
    };

    Block take(size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            for (auto it = free_.begin(); it != free_.end(); ++it) {
                if (it->bytes != bytes) continue;
                const Block block = *it;
                free_.erase(it);
                keptBytes_ -= block.bytes;
                return block;
            }
        }
        return {static_cast<uchar*>(std::malloc(bytes)), bytes};
    }

    void give(Block block) {
        {
            std::lock_guard lock(mutex_);
            if (keptBytes_ + block.bytes <= kKeptBytes) {
                free_.push_back(block);
                keptBytes_ += block.bytes;
                return;
            }
        }
        std::free(block.data);
    }

  private:
    static constexpr size_t kKeptBytes = 32u << 20;
    std::mutex mutex_;
    std::vector<Block> free_;
    size_t keptBytes_ = 0;
};

PictureMemory& pictureMemory() {
    static PictureMemory* m = new PictureMemory; // outlives every picture
    return *m;
}

void givePictureMemory(void* info) {
    auto* block = static_cast<PictureMemory::Block*>(info);
    pictureMemory().give(*block);
    delete block;
}

// The median of the left, upper and upper-left values (a, b, c): a + b - c
// kept between a and b, so it follows an edge on either side and a gradient
// between them.
inline uchar predicted(int a, int b, int c) {
    return uchar(std::clamp(a + b - c, std::min(a, b), std::max(a, b)));
}

#if defined(__SSE2__)
// predicted() for 16 values at once. With c at or beyond either of a and b the
// prediction is the other; between them a + b - c lies between them too, so
// it is exact in bytes, wrapping and all.
inline __m128i predicted16(__m128i a, __m128i b, __m128i c) {
    const __m128i low = _mm_min_epu8(a, b), high = _mm_max_epu8(a, b);
    const __m128i gradient = _mm_sub_epi8(_mm_add_epi8(a, b), c);
    const __m128i atOrAboveHigh = _mm_cmpeq_epi8(_mm_max_epu8(c, high), c);
    const __m128i atOrBelowLow = _mm_cmpeq_epi8(_mm_min_epu8(c, low), c);
    const __m128i inside =
        _mm_or_si128(_mm_and_si128(atOrBelowLow, high), _mm_andnot_si128(atOrBelowLow, gradient));
    return _mm_or_si128(_mm_and_si128(atOrAboveHigh, low), _mm_andnot_si128(atOrAboveHigh, inside));
}

inline __m128i load16(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void store16(void* p, __m128i v) {
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
#endif

// One row of the three planes: green, red less green, blue less green.
void planesOf(const QRgb* row, int w, uchar* g, uchar* rg, uchar* bg) {
    int x = 0;
#if defined(__SSE2__)
    // 16 pixels at a time: each channel masked out of its 32-bit pixels and
    // packed down to bytes.
    const __m128i byte = _mm_set1_epi32(0xff);
    const auto packed = [](const __m128i* v) {
        return _mm_packus_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3]));
    };
    for (; x + 16 <= w; x += 16) {
        __m128i blue[4], green[4], red[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i p = load16(row + x + 4 * k);
            blue[k] = _mm_and_si128(p, byte);
            green[k] = _mm_and_si128(_mm_srli_epi32(p, 8), byte);
            red[k] = _mm_and_si128(_mm_srli_epi32(p, 16), byte);
        }
        const __m128i gv = packed(green);
        store16(g + x, gv);
        store16(rg + x, _mm_sub_epi8(packed(red), gv));
        store16(bg + x, _mm_sub_epi8(packed(blue), gv));
    }
#endif
    for (; x < w; ++x) {
        const QRgb p = row[x];
        g[x] = uchar(qGreen(p));
        rg[x] = uchar(qRed(p) - qGreen(p));
        bg[x] = uchar(qBlue(p) - qGreen(p));
    }
}

#if defined(VELUMA_HAVE_AVX2_PATH)
// predicted16() for 32 values at once, on processors with AVX2.
__attribute__((target("avx2"))) inline __m256i predicted32(__m256i a, __m256i b, __m256i c) {
    const __m256i low = _mm256_min_epu8(a, b), high = _mm256_max_epu8(a, b);
    const __m256i gradient = _mm256_sub_epi8(_mm256_add_epi8(a, b), c);
    const __m256i atOrAboveHigh = _mm256_cmpeq_epi8(_mm256_max_epu8(c, high), c);
    const __m256i atOrBelowLow = _mm256_cmpeq_epi8(_mm256_min_epu8(c, low), c);
    const __m256i inside = _mm256_or_si256(_mm256_and_si256(atOrBelowLow, high),
                                           _mm256_andnot_si256(atOrBelowLow, gradient));
    return _mm256_or_si256(_mm256_and_si256(atOrAboveHigh, low),
                           _mm256_andnot_si256(atOrAboveHigh, inside));
}

// residuesOf() below the first row, 32 values at a time: the prediction is
// most of the coding's work on a picture that codes to little.
__attribute__((target("avx2"))) void residuesBelowAvx2(const uchar* cur, const uchar* up, int w,
                                                       uchar* out) {
    out[0] = uchar(cur[0] - up[0]);
    int x = 1;
    for (; x + 32 <= w; x += 32) {
        const __m256i value = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cur + x));
        const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cur + x - 1));
        const __m256i above = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(up + x));
        const __m256i aboveLeft = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(up + x - 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_sub_epi8(value, predicted32(left, above, aboveLeft)));
    }
    for (; x < w; ++x)
        out[x] = uchar(cur[x] - predicted(cur[x - 1], up[x], up[x - 1]));
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

// The residues of one row of a plane from its values and the row above (none
// on the first row): the first row is predicted from the left neighbour, the
// first column from the value above.
void residuesOf(const uchar* cur, const uchar* up, int w, uchar* out) {
    if (!up) {
        out[0] = cur[0];
        for (int x = 1; x < w; ++x)
            out[x] = uchar(cur[x] - cur[x - 1]);
        return;
    }
#if defined(VELUMA_HAVE_AVX2_PATH)
    if (haveAvx2()) {
        residuesBelowAvx2(cur, up, w, out);
        return;
    }
#endif
    out[0] = uchar(cur[0] - up[0]);
    int x = 1;
#if defined(__SSE2__)
    // Every prediction reads only the picture's values, known already, so 16
    // are made at a time.
    for (; x + 16 <= w; x += 16)
        store16(out + x,
                _mm_sub_epi8(load16(cur + x),
                             predicted16(load16(cur + x - 1), load16(up + x), load16(up + x - 1))));
#endif
    for (; x < w; ++x)
        out[x] = uchar(cur[x] - predicted(cur[x - 1], up[x], up[x - 1]));
}

// One row of the picture back from its residues, as residuesOf made them,
// the three planes side by side: each value waits for its left neighbour, so
// the three chains run together. cur and up hold the row's planes and the
// row above's (none on the first row).
void rowOf(const uchar* res, size_t plane, const uchar* up, int w, uchar* cur, QRgb* out) {
    const uchar *r0 = res, *r1 = res + plane, *r2 = res + 2 * plane;
    uchar *c0 = cur, *c1 = cur + w, *c2 = cur + 2 * w;
    int a0, a1, a2;
    if (!up) {
        a0 = r0[0], a1 = r1[0], a2 = r2[0];
    } else {
        a0 = uchar(r0[0] + up[0]), a1 = uchar(r1[0] + up[w]), a2 = uchar(r2[0] + up[2 * w]);
    }
    c0[0] = uchar(a0), c1[0] = uchar(a1), c2[0] = uchar(a2);
    out[0] = qRgb(uchar(a1 + a0), a0, uchar(a2 + a0));
    const uchar *u0 = up, *u1 = up ? up + w : nullptr, *u2 = up ? up + 2 * w : nullptr;
    for (int x = 1; x < w; ++x) {
        if (up) {
            a0 = uchar(r0[x] + predicted(a0, u0[x], u0[x - 1]));
            a1 = uchar(r1[x] + predicted(a1, u1[x], u1[x - 1]));
            a2 = uchar(r2[x] + predicted(a2, u2[x], u2[x - 1]));
        } else {
            a0 = uchar(r0[x] + a0), a1 = uchar(r1[x] + a1), a2 = uchar(r2[x] + a2);
        }
        c0[x] = uchar(a0), c1[x] = uchar(a1), c2[x] = uchar(a2);
        out[x] = qRgb(uchar(a1 + a0), a0, uchar(a2 + a0));
    }
}

// What a thread codes previews with, kept from one preview to the next: the
// residues, the encoded bytes and zstd's state. Made afresh for each preview
// they are over a megabyte each, mapped and unmapped every time, and every
// worker's page faults would wait on the others' unmapping. Buffers beyond a
// few previews' size are let go once used.
struct Coding {
    std::vector<uchar> residues, encoded;
    ZSTD_CCtx* compressor = nullptr;
    ZSTD_DCtx* decompressor = nullptr;
    ~Coding() {
        ZSTD_freeCCtx(compressor);
        ZSTD_freeDCtx(decompressor);
    }
    static uchar* room(std::vector<uchar>& buffer, size_t bytes) {
        if (buffer.size() < bytes) buffer.resize(bytes);
        return buffer.data();
    }
    void trim() {
        constexpr size_t kKept = 8u << 20;
        if (residues.size() > kKept) std::vector<uchar>().swap(residues);
        if (encoded.size() > kKept) std::vector<uchar>().swap(encoded);
    }
};

// A compressor for the residues. The residues of a photograph gather near
// zero but rarely repeat: what codes them is the entropy coding of each byte,
// and searching for repeats costs more than it saves. So the search skips far
// ahead (it still finds the long runs of a flat area) while the bytes are
// still entropy-coded, which a level this fast would otherwise leave raw: a
// camera photograph's preview codes about three times faster than at zstd's
// fastest standard level, a little smaller, and decodes twice as fast. Where
// the library does not take these settings, its fastest standard level does.
ZSTD_CCtx* newPreviewCompressor() {
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    if (!cctx) return nullptr;
    if (ZSTD_isError(ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, -1000)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(cctx, ZSTD_c_literalCompressionMode, ZSTD_ps_enable))) {
        ZSTD_CCtx_reset(cctx, ZSTD_reset_session_and_parameters);
        ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, 1);
    }
    return cctx;
}

Coding& coding() {
    thread_local Coding c;
    return c;
}

} // namespace

QImage previewPicture(QSize size) {
    const int w = size.width(), h = size.height();
    // A picture far beyond a preview's size is allocated as any other.
    if (w <= 0 || h <= 0 || qint64(w) * h > (64LL << 20)) return QImage(size, QImage::Format_RGB32);
    const size_t bytes = size_t(w) * h * 4;
    auto* block = new PictureMemory::Block(pictureMemory().take(bytes));
    if (!block->data) {
        delete block;
        return {};
    }
    QImage image(block->data, w, h, qsizetype(w) * 4, QImage::Format_RGB32, givePictureMemory,
                 block);
    if (image.isNull()) givePictureMemory(block);
    return image;
}

QByteArray encodePreviewPixels(const QImage& rgb32) {
    const int w = rgb32.width(), h = rgb32.height();
    if (w <= 0 || h <= 0 || rgb32.format() != QImage::Format_RGB32) return {};
    const size_t plane = size_t(w) * h;
    Coding& c = coding();
    uchar* residues = Coding::room(c.residues, 3 * plane);
    // Two rows of the three planes, this row's and the one above.
    std::vector<uchar> rows(size_t(6) * w);
    for (int y = 0; y < h; ++y) {
        uchar* cur = rows.data() + size_t(y % 2) * 3 * w;
        const uchar* up = y ? rows.data() + size_t((y + 1) % 2) * 3 * w : nullptr;
        planesOf(reinterpret_cast<const QRgb*>(rgb32.constScanLine(y)), w, cur, cur + w,
                 cur + 2 * w);
        for (int k = 0; k < 3; ++k)
            residuesOf(cur + k * w, up ? up + k * w : nullptr, w,
                       residues + k * plane + size_t(y) * w);
    }

    if (!c.compressor) c.compressor = newPreviewCompressor();
    if (!c.compressor) return {};
    const size_t bound = ZSTD_compressBound(3 * plane);
    uchar* encoded = Coding::room(c.encoded, bound);
    const size_t written = ZSTD_compress2(c.compressor, encoded, bound, residues, 3 * plane);
    QByteArray out;
    if (!ZSTD_isError(written))
        out = QByteArray(reinterpret_cast<const char*>(encoded), qsizetype(written));
    c.trim();
    return out;
}

QImage decodePreviewPixels(const QByteArray& encoded, QSize size) {
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0 || encoded.isEmpty()) return {};
    const size_t plane = size_t(w) * h;
    Coding& c = coding();
    if (!c.decompressor) c.decompressor = ZSTD_createDCtx();
    if (!c.decompressor) return {};
    uchar* residues = Coding::room(c.residues, 3 * plane);
    const size_t got = ZSTD_decompressDCtx(c.decompressor, residues, 3 * plane, encoded.constData(),
                                           size_t(encoded.size()));
    if (ZSTD_isError(got) || got != 3 * plane) {
        c.trim();
        return {};
    }

    QImage image = previewPicture(size);
    if (!image.isNull()) {
        std::vector<uchar> rows(size_t(6) * w);
        for (int y = 0; y < h; ++y) {
            uchar* cur = rows.data() + size_t(y % 2) * 3 * w;
            const uchar* up = y ? rows.data() + size_t((y + 1) % 2) * 3 * w : nullptr;
            rowOf(residues + size_t(y) * w, plane, up, w, cur,
                  reinterpret_cast<QRgb*>(image.scanLine(y)));
        }
    }
    c.trim();
    return image;
}

HeldPreview::HeldPreview(QSize size) : size_(size) {}

namespace {

// The bytes of the previews held as they were made, and the most they may take.
std::atomic<qint64> asMadeBytes{0};
std::atomic<qint64> asMadeShare{kAsMadePreviewBytes};

} // namespace

HeldPreview::~HeldPreview() {
    if (!asMade_.isNull())
        asMadeBytes -= asMade_.sizeInBytes();
    else
        cache().drop(this);
}

std::shared_ptr<const HeldPreview> HeldPreview::hold(const Picture& preview) {
    if (preview.isNull()) return nullptr;
    QImage image = preview.image();
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    std::shared_ptr<HeldPreview> held(new HeldPreview(image.size()));
    // The first previews are kept as they are while they fit the share, so a
    // set of a few hundred images costs no coding at all; the others are
    // encoded here, on the thread that made them.
    const qint64 bytes = image.sizeInBytes();
    if ((asMadeBytes += bytes) <= asMadeShare) {
        held->asMade_ = std::move(image);
        return held;
    }
    asMadeBytes -= bytes;
    held->encoded_ = encodePreviewPixels(image);
    if (held->encoded_.isEmpty()) return nullptr;
    return held;
}

void HeldPreview::keepDecoded(const Picture& preview) const {
    if (asMade_.isNull() && preview.image().size() == size_ &&
        preview.image().format() == QImage::Format_RGB32)
        cache().put(this, preview.image());
}

Picture HeldPreview::picture() const {
    if (!asMade_.isNull()) return Picture(asMade_);
    QImage image = cache().find(this);
    if (image.isNull()) {
        image = decodePreviewPixels(encoded_, size_);
        if (image.isNull()) return {};
        cache().put(this, image);
    }
    return Picture(image);
}

qint64 HeldPreview::heldBytes() const {
    return asMade_.isNull() ? encoded_.size() : asMade_.sizeInBytes();
}

void setAsMadePreviewShare(qint64 bytes) {
    asMadeShare = bytes;
}

void decodeTogether(const std::vector<const HeldPreview*>& previews) {
    // The ones to decode, no more than the cache keeps beside what it holds.
    struct Shared {
        std::vector<const HeldPreview*> todo;
        std::atomic<size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        size_t done = 0;
    };
    auto shared = std::make_shared<Shared>();
    qint64 bytes = 0;
    for (const HeldPreview* p : previews) {
        if (!p || p->isNull() || p->heldAsMade() || cache().holds(p)) continue;
        bytes += 4 * qint64(p->Width()) * p->Height();
        if (bytes > kDecodedPreviewCacheBytes / 2) break;
        shared->todo.push_back(p);
    }
    const size_t n = shared->todo.size();
    if (n < 2) return; // one decodes as it is drawn
    // Each thread takes the next preview until none is left. A worker that
    // starts after the last one was taken touches none, so the previews need
    // to live only until every one taken is done.
    const auto work = [shared, n] {
        for (size_t i; (i = shared->next++) < n;) {
            shared->todo[i]->picture();
            std::lock_guard lock(shared->mutex);
            if (++shared->done == n) shared->finished.notify_all();
        }
    };
    const int helpers = std::min<int>(workerCount(), int(n)) - 1;
    for (int h = 0; h < helpers; ++h)
        startOnPool(work, 1);
    work();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == n; });
}

} // namespace veluma
