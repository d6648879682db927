#pragma once
// Pictures that a renderer draws at a known size: each is decoded no larger
// than that size needs, and the pictures of a printer or file run decode on
// the worker threads ahead of the page being drawn, in the order the run
// draws them, as far as the decode budget has room for them.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <QSize>
#include <QString>

#include "images/image_set_state.h"
#include "images/open_picture.h"
#include "platform/decode_budget.h"
#include "platform/worker_pool.h"

namespace veluma {

// One picture a renderer draws: the file, its open mode, and the size in
// pixels it is drawn at for the picture's full size (empty: the whole
// picture). Requests with one key decode alike; the key names every value
// the drawn size depends on.
struct DrawnRequest {
    QString file;
    QString mode;
    QString key;
    std::function<QSize(QSize)> drawnSize;
};

// The request for a picture a renderer draws in mode: the cached preview on
// the screen, the file itself for the printer and page files. Its key is the
// kind of picture, the mode, the values (in one text) its drawn size depends
// on, and the file.
DrawnRequest drawnRequest(const QString& kind, const QString& mode, const QString& file,
                          const QString& values, std::function<QSize(QSize)> drawnSize);

// The decodes of one printer or file run. While it exists, openDrawn takes
// its pictures from it.
//
// Every picture decoded and not yet drawn holds its bytes of the decode
// budget: the pictures decoded ahead until they are taken, and the picture
// taken last until the next is taken (by then it is drawn and dropped) or a
// page is finished. A picture the budget has no room for when its worker comes
// to it is decoded when the run draws it instead, on the window thread, which
// then waits for room holding nothing, letting pictures decoded for later go
// (they are decoded again when their turn comes) if they fill the budget.
class DrawAhead {
  public:
    // At most perWorker pictures for each worker are decoded or wait decoded
    // ahead of their drawing.
    explicit DrawAhead(const QString& cacheFolder, int perWorker = 1);
    ~DrawAhead();
    DrawAhead(const DrawAhead&) = delete;
    DrawAhead& operator=(const DrawAhead&) = delete;

    // Queues the request, in the order the run draws its pictures.
    void add(const DrawnRequest& request);
    static DrawAhead* current();
    OpenedPicture take(const DrawnRequest& request);
    // The picture taken last is drawn and dropped: its bytes go back.
    void dropTaken() { taken_ = HeldPicture(); }

  private:
    // One queued picture, filled in by its worker.
    struct Slot {
        QString key;
        std::mutex mutex;
        bool done = false;
        bool putOff = false;     // not decoded, or let go: decoded when taken
        bool passedOver = false; // never to be taken: let go as it ends
        OpenedPicture opened;
        KeptDecode kept;
    };
    using SlotPtr = std::shared_ptr<Slot>;
    bool letGoOfOne();
    OpenedPicture decodeHere(const DrawnRequest& request);

    QString cacheFolder_;
    AheadQueue<SlotPtr> ahead_;
    std::deque<SlotPtr> slots_; // queued and not yet taken, in order
    HeldPicture taken_;
    DrawAhead* previous_;
    std::function<bool()> previousRelease_;
};

// The picture for the request, on the window thread: the run's decode when
// one was queued, else decoded here; its effects (EXIF summary, log lines)
// handed over either way. fullSize is the size of the whole picture, which
// the renderer's geometry is worked out from.
OpenedPicture openDrawn(ImageSetState& set, const DrawnRequest& request,
                        const std::function<void(const QString&)>& log);

} // namespace veluma
