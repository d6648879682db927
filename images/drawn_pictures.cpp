#include "images/drawn_pictures.h"

#include <algorithm>

#include "images/render_mode.h"

namespace veluma {

namespace {

DrawAhead* g_current = nullptr;

OpenedPicture decode(const DrawnRequest& request, const QString& cacheFolder) {
    return openPicture({request.file, request.mode, cacheFolder, 0, request.drawnSize, {}});
}

// Pictures the renderer needs later never wait for budget: a worker decodes
// one only when the budget has room for it now. Waiting there would keep a
// worker from the pictures the run needs first.
OpenedPicture decodeAhead(const DrawnRequest& request, const QString& cacheFolder, KeptDecode& kept,
                          bool& putOff) {
    AheadDecode scope;
    OpenedPicture opened = decode(request, cacheFolder);
    if (scope.refused()) {
        discardStagedCache(opened);
        putOff = true;
        return {};
    }
    kept = scope.keep(opened.picture.image().sizeInBytes());
    return opened;
}

} // namespace

DrawAhead::DrawAhead(const QString& cacheFolder, int perWorker)
    : cacheFolder_(cacheFolder), ahead_(std::max(1, perWorker) * workerCount()),
      previous_(g_current) {
    g_current = this;
    previousRelease_ = setKeptPictureRelease([this] { return letGoOfOne(); });
}

DrawAhead::~DrawAhead() {
    taken_ = HeldPicture();
    for (const SlotPtr& slot : slots_) {
        const std::lock_guard<std::mutex> lock(slot->mutex);
        slot->passedOver = true;
        if (slot->done) discardStagedCache(slot->opened);
        slot->opened = {};
        slot->kept = {};
    }
    setKeptPictureRelease(std::move(previousRelease_));
    g_current = previous_;
}

void DrawAhead::add(const DrawnRequest& request) {
    auto slot = std::make_shared<Slot>();
    slot->key = request.key;
    slots_.push_back(slot);
    ahead_.add(request.key, [request, folder = cacheFolder_, slot] {
        KeptDecode kept;
        bool putOff = false;
        OpenedPicture opened = decodeAhead(request, folder, kept, putOff);
        const std::lock_guard<std::mutex> lock(slot->mutex);
        if (slot->passedOver) {
            discardStagedCache(opened);
            return slot;
        }
        slot->opened = std::move(opened);
        slot->kept = std::move(kept);
        slot->putOff = putOff;
        slot->done = true;
        return slot;
    });
}

DrawAhead* DrawAhead::current() {
    return g_current;
}

// The picture needed last that waits decoded lets its bytes go; it is
// decoded again when it is taken.
bool DrawAhead::letGoOfOne() {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        Slot& slot = **it;
        const std::lock_guard<std::mutex> lock(slot.mutex);
        if (!slot.done || slot.putOff || slot.kept.bytes() == 0) continue;
        discardStagedCache(slot.opened);
        slot.opened = {};
        slot.kept = {};
        slot.putOff = true;
        return true;
    }
    return false;
}

// Decoded on the window thread, which waits for room holding nothing.
OpenedPicture DrawAhead::decodeHere(const DrawnRequest& request) {
    KeptDecode kept;
    bool putOff = false;
    OpenedPicture opened = decodeAhead(request, cacheFolder_, kept, putOff);
    taken_ = HeldPicture(std::move(kept));
    return opened;
}

OpenedPicture DrawAhead::take(const DrawnRequest& request) {
    // The picture taken before this one is drawn and dropped by now.
    taken_ = HeldPicture();
    // The slots before the first of this key are passed over, as the queue
    // passes over their jobs.
    const auto at = std::find_if(slots_.begin(), slots_.end(),
                                 [&](const SlotPtr& s) { return s->key == request.key; });
    if (at == slots_.end()) return decodeHere(request);
    for (auto it = slots_.begin(); it != at; ++it) {
        Slot& slot = **it;
        const std::lock_guard<std::mutex> lock(slot.mutex);
        slot.passedOver = true;
        if (slot.done) discardStagedCache(slot.opened);
        slot.opened = {};
        slot.kept = {};
    }
    slots_.erase(slots_.begin(), at + 1);
    const SlotPtr slot = ahead_.take(request.key, [] { return SlotPtr(); });
    if (!slot) return decodeHere(request);
    {
        const std::lock_guard<std::mutex> lock(slot->mutex);
        if (slot->done && !slot->putOff) {
            taken_ = HeldPicture(std::move(slot->kept));
            return std::move(slot->opened);
        }
    }
    return decodeHere(request);
}

DrawnRequest drawnRequest(const QString& kind, const QString& mode, const QString& file,
                          const QString& values, std::function<QSize(QSize)> drawnSize) {
    DrawnRequest r;
    r.file = file;
    r.mode = mode == kScreen ? kUseCacheImage : kUseOriginalImage;
    r.key = kind + QLatin1Char(' ') + mode + QLatin1Char(' ') + values + QLatin1Char(' ') + file;
    r.drawnSize = std::move(drawnSize);
    return r;
}

OpenedPicture openDrawn(ImageSetState& set, const DrawnRequest& request,
                        const std::function<void(const QString&)>& log) {
    OpenedPicture opened = DrawAhead::current() ? DrawAhead::current()->take(request)
                                                : decode(request, rawCacheFolder(set));
    handOver(opened, log);
    return opened;
}

} // namespace veluma
