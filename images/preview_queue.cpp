#include "images/preview_queue.h"

#include <algorithm>

namespace veluma {

namespace {

// Decoded previews are small and wait in the set anyway: a few per worker may
// stand ready, while each worker decodes at most one picture at a time.
constexpr int kAheadPerWorker = 4;

} // namespace

PreviewQueue::PreviewQueue(const QStringList& files, int count, int width,
                           const QString& cacheFolder)
    : width_(width), cacheFolder_(cacheFolder),
      ahead_(kAheadPerWorker * workerCount(),
             [](PreviewResult& r) { discardStagedCache(r.opened); }) {
    const int n = std::min<int>(count, files.size());
    for (int k = 0; k < n; ++k) {
        const QString file = files[k];
        ahead_.add(file, [file, width, cacheFolder] {
            return openPreview(file, width, QString(), cacheFolder);
        });
    }
}

std::shared_ptr<const HeldPreview>
PreviewQueue::take(const QString& file, const std::function<void(const QString&)>& log) {
    PreviewResult r =
        ahead_.take(file, [&] { return openPreview(file, width_, QString(), cacheFolder_); });
    return finishPreview(r, file, width_, log);
}

} // namespace veluma
