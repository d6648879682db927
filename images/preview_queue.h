#pragma once
// The previews of a load, decoded on the worker threads ahead of the window
// thread that adds the images: files are queued in the order they will be
// added, and each preview is taken, finished, in that order.

#include <QString>
#include <QStringList>

#include "images/image_set_ops.h"
#include "platform/worker_pool.h"

namespace veluma {

class PreviewQueue {
  public:
    // Queues the first `count` files; previews `width` pixels wide, RAW cache
    // pictures in cacheFolder.
    PreviewQueue(const QStringList& files, int count, int width, const QString& cacheFolder);

    // The preview of the file, finished on the window thread (see finishPreview):
    // the queued one, waited for while the window keeps painting, or one made
    // here for a file that was not queued.
    std::shared_ptr<const HeldPreview> take(const QString& file,
                                            const std::function<void(const QString&)>& log);

  private:
    int width_;
    QString cacheFolder_;
    AheadQueue<PreviewResult> ahead_;
};

} // namespace veluma
