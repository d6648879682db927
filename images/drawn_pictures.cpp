#include "images/drawn_pictures.h"

namespace veluma {

namespace {

DrawAhead* g_current = nullptr;

OpenedPicture decode(const DrawnRequest& request, const QString& cacheFolder) {
    return openPicture({request.file, request.mode, cacheFolder, 0, request.drawnSize, {}});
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
    ahead_.add(request.key, [request, folder = cacheFolder_] { return decode(request, folder); });
}

DrawAhead* DrawAhead::current() {
    return g_current;
}

OpenedPicture DrawAhead::take(const DrawnRequest& request) {
    return ahead_.take(request.key, [&] { return decode(request, cacheFolder_); });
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
