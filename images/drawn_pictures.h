#pragma once
// Pictures that a renderer draws at a known size: each is decoded no larger
// than that size needs, and the pictures of a printer or file run decode on
// the worker threads ahead of the page being drawn, in the order the run
// draws them, as far as the decode budget has room for them.

#include <functional>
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

// The decodes of one printer or file run. While it exists, openDrawn takes
// its pictures from it.
class DrawAhead {
  public:
    explicit DrawAhead(const QString& cacheFolder);
    ~DrawAhead();
    DrawAhead(const DrawAhead&) = delete;
    DrawAhead& operator=(const DrawAhead&) = delete;

    // Queues the request; at most one picture per worker is decoded or waits
    // ahead of its drawing. A picture waiting to be drawn keeps its bytes
    // of the decode budget; one the budget has no room for when its worker
    // comes to it is decoded when the run draws it instead.
    void add(const DrawnRequest& request);
    static DrawAhead* current();
    OpenedPicture take(const DrawnRequest& request);

  private:
    struct Ahead {
        OpenedPicture opened;
        KeptDecode kept;
        bool putOff = false; // not decoded: the budget had no room
    };
    QString cacheFolder_;
    AheadQueue<Ahead> ahead_;
    DrawAhead* previous_;
};

// The picture for the request, on the window thread: the run's decode when
// one was queued, else decoded here; its effects (EXIF summary, log lines)
// handed over either way. fullSize is the size of the whole picture, which
// the renderer's geometry is worked out from.
OpenedPicture openDrawn(ImageSetState& set, const DrawnRequest& request,
                        const std::function<void(const QString&)>& log);

// The size a turn by quarterTurns (the callers' rule: odd counts turn across)
// gives a picture of the size.
QSize turnedSize(const QSize& size, int quarterTurns);

} // namespace veluma
