#include "images/drawn_pictures.h"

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

DrawAhead::DrawAhead(const QString& cacheFolder)
    : cacheFolder_(cacheFolder), ahead_(workerCount()), previous_(g_current) {
    g_current = this;
}

DrawAhead::~DrawAhead() {
    g_current = previous_;
}

void DrawAhead::add(const DrawnRequest& request) {
    ahead_.add(request.key, [request, folder = cacheFolder_] {
        Ahead a;
        a.opened = decodeAhead(request, folder, a.kept, a.putOff);
        return a;
    });
}

DrawAhead* DrawAhead::current() {
    return g_current;
}

OpenedPicture DrawAhead::take(const DrawnRequest& request) {
    Ahead a = ahead_.take(request.key, [&] {
        Ahead here;
        here.opened = decode(request, cacheFolder_);
        return here;
    });
    // Decoded here, on the window thread, which waits only for the decodes
    // under way, never for the pictures kept for it.
    if (a.putOff) return decode(request, cacheFolder_);
    return std::move(a.opened);
}

OpenedPicture openDrawn(ImageSetState& set, const DrawnRequest& request,
                        const std::function<void(const QString&)>& log) {
    OpenedPicture opened = DrawAhead::current() ? DrawAhead::current()->take(request)
                                                : decode(request, rawCacheFolder(set));
    handOver(opened, log);
    return opened;
}

QSize turnedSize(const QSize& size, int quarterTurns) {
    return quarterTurns % 2 != 0 ? size.transposed() : size;
}

} // namespace veluma
