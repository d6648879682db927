#include "viewer/view_pictures.h"

#include <algorithm>
#include <mutex>

#include <QElapsedTimer>
#include <QFileInfo>

#include "app/format_codes.h"
#include "images/drawn_pictures.h"
#include "images/open_picture.h"
#include "platform/numbers.h"
#include "platform/quarter_turns.h"
#include "platform/worker_pool.h"
#include "viewer/fitted_drawing.h"

namespace veluma {

namespace {

// Pictures kept: the one shown, the ones around it and those decoded ahead.
constexpr std::size_t kMostKept = 12;
// Views of stored previews kept: the one shown, those of the next steps and
// the one back.
constexpr std::size_t kMostFrames = 5;
// The order in which waiting jobs start: the view of a step about to come,
// the picture shown, then the pictures ahead.
constexpr int kFramePriority = 2;
constexpr int kShownPriority = 1;
constexpr int kAheadPriority = 0;

// The size the turned picture of fullSize is drawn at in the view.
QSize drawnSize(QSize fullSize, const ViewRequest& r) {
    const QSize turned = turnedSize(fullSize, r.turns);
    const FitPlacement f =
        fitPicture(turned.width(), turned.height(), r.area.width(), r.area.height());
    return QSize(std::max(1, whole(f.w * r.pixelRatio)), std::max(1, whole(f.h * r.pixelRatio)));
}

// The view's picture: decoded no larger than its drawn size needs, turned,
// and brought down to exactly the pixels the view draws it at, as the view's
// own drawing would bring it down, so the window thread only copies it.
struct Decoded {
    ViewPicture picture;
    QStringList log;
};

Decoded decode(const ViewRequest& r, const QString& cacheFolder) {
    OpenRequest open;
    open.file = r.file;
    open.mode = kUseCacheImage;
    open.cacheFolder = cacheFolder;
    open.drawnSize = [r](QSize full) { return turnedSize(drawnSize(full, r), r.turns); };
    OpenedPicture opened = openPicture(open);
    Decoded d;
    d.log = opened.log;
    ViewPicture& v = d.picture;
    if (opened.picture.isNull()) return d;
    Picture turned = veluma::turned(opened.picture, r.turns);
    opened.picture = Picture();
    v.fullSize = turnedSize(opened.fullSize, r.turns);
    if (!turned.hasMask() && r.area.width() > 16 && r.area.height() > 16) {
        const FitPlacement f =
            fitPicture(turned.Width(), turned.Height(), r.area.width(), r.area.height());
        const QSize device(std::max(1, qRound(f.w * r.pixelRatio)),
                           std::max(1, qRound(f.h * r.pixelRatio)));
        if (device.width() < turned.image().width() || device.height() < turned.image().height()) {
            QImage reduced =
                turned.image().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            reduced.setDevicePixelRatio(r.pixelRatio);
            turned = Picture(std::move(reduced));
        }
    }
    v.picture = std::make_shared<Picture>(std::move(turned));
    return d;
}

} // namespace

// What the worker jobs share with the window thread: while `alive`, a
// finished job may post its picture to the owner.
struct ViewPictures::Shared {
    std::mutex mutex;
    bool alive = true;
    int running = 0;
    // The views of stored previews, made on the workers, read by the window.
    std::list<Frame> frames;
    Frame* findFrame(const FrameRequest& request) {
        for (Frame& f : frames)
            if (f.request == request) return &f;
        return nullptr;
    }
};

ViewPictures::ViewPictures(std::function<void(const QString&)> log, QObject* parent)
    : QObject(parent), log_(std::move(log)), shared_(std::make_shared<Shared>()) {}

ViewPictures::~ViewPictures() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->alive = false;
}

ViewRequest ViewPictures::requestFor(const QString& file, const QString& cacheFolder,
                                     int quarterTurns, QSize area, qreal pixelRatio) {
    ViewRequest r;
    r.file = file;
    r.read =
        isRawFormat(extension(QFileInfo(file).fileName())) ? rawCachePath(cacheFolder, file) : file;
    const QFileInfo info(r.read);
    if (info.isFile()) {
        r.modified = info.lastModified();
        r.size = info.size();
    }
    r.turns = quarterTurns;
    r.area = area;
    r.pixelRatio = pixelRatio;
    return r;
}

ViewPictures::Entry* ViewPictures::find(const ViewRequest& request) {
    for (Entry& e : entries_)
        if (e.request == request) return &e;
    return nullptr;
}

const ViewPicture* ViewPictures::finished(const ViewRequest& request) {
    Entry* e = find(request);
    if (!e || !e->done) return nullptr;
    e->used = ++clock_;
    return &*e->done;
}

void ViewPictures::start(const ViewRequest& request, const QString& cacheFolder, int mostRunning) {
    if (Entry* e = find(request)) {
        e->used = ++clock_;
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (mostRunning > 0 && shared_->running >= mostRunning) return;
        ++shared_->running;
    }
    entries_.push_back({request, std::nullopt, ++clock_});
    launch(request, cacheFolder, mostRunning > 0 ? kAheadPriority : kShownPriority, false);
    trim();
}

void ViewPictures::hurry(const ViewRequest& request, const QString& cacheFolder) {
    Entry* e = find(request);
    if (e && (e->done || e->hurried)) return;
    if (!e) {
        entries_.push_back({request, std::nullopt, 0});
        e = &entries_.back();
    }
    e->used = ++clock_;
    e->hurried = true;
    launch(request, cacheFolder, kShownPriority, true);
    trim();
}

void ViewPictures::launch(const ViewRequest& request, const QString& cacheFolder, int priority,
                          bool urgent) {
    auto job = [this, request, cacheFolder, urgent, shared = shared_] {
        QElapsedTimer took;
        took.start();
        auto decoded = std::make_shared<Decoded>(decode(request, cacheFolder));
        const double ms = took.nsecsElapsed() / 1e6;
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (!urgent) --shared->running;
        if (!shared->alive) return;
        QMetaObject::invokeMethod(
            this,
            [this, request, decoded, ms, urgent] {
                if (log_)
                    for (const QString& line : decoded->log)
                        log_(line);
                finish(request, std::move(decoded->picture), urgent ? 0 : ms);
            },
            Qt::QueuedConnection);
    };
    if (urgent)
        startUrgent(std::move(job));
    else
        startOnPool(std::move(job), priority);
}

const Picture* ViewPictures::frame(const FrameRequest& request) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    Frame* f = shared_->findFrame(request);
    if (!f || !f->done) return nullptr;
    f->used = ++clock_;
    // Made once and never changed after: read without the lock.
    return &*f->done;
}

void ViewPictures::startFrame(const FrameRequest& request) {
    if (!request.preview || request.preview->isNull() || request.area.isEmpty()) return;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (Frame* f = shared_->findFrame(request)) {
            f->used = ++clock_;
            return;
        }
        std::list<Frame>& frames = shared_->frames;
        frames.push_back({request, std::nullopt, ++clock_});
        while (frames.size() > kMostFrames) {
            auto oldest = frames.begin();
            for (auto it = frames.begin(); it != frames.end(); ++it)
                if (it->used < oldest->used) oldest = it;
            frames.erase(oldest);
        }
    }
    // The worker takes the preview's picture itself, decoding it there when
    // it is held encoded; the held preview never changes. The view made is
    // there for the next quick draw at once, without waiting for a turn of
    // the event loop.
    startOnPool(
        [request, shared = shared_] {
            const Picture preview = request.preview->picture();
            const QSize area = request.area;
            Picture made(area.width(), area.height(), request.pixelRatio);
            drawFitted(made, turned(preview, request.turns), area.width(), area.height(), true, 0,
                       0);
            const std::lock_guard<std::mutex> lock(shared->mutex);
            // A view no longer wanted was dropped while it was made; one
            // asked again meanwhile may be made twice, and the first made is
            // kept, since the window may be reading it.
            Frame* f = shared->findFrame(request);
            if (f && !f->done) f->done = made;
        },
        kFramePriority);
}

void ViewPictures::finish(const ViewRequest& request, ViewPicture picture, double ms) {
    // The pace of the workers' decodes sets how far ahead they decode; a
    // hurried decode runs at another pace and says nothing of it.
    if (ms > 0) decodeMs_ = decodeMs_ > 0 ? 0.7 * decodeMs_ + 0.3 * ms : ms;
    Entry* e = find(request);
    // The second of two decodes of one picture, the hurried one and the one
    // started ahead, changes nothing.
    if (e && e->done) return;
    if (!e) {
        // Trimmed while it decoded: kept all the same, as the newest.
        entries_.push_back({request, std::nullopt, 0});
        e = &entries_.back();
    }
    e->done = std::move(picture);
    e->used = ++clock_;
    trim();
    emit arrived(request);
}

void ViewPictures::trim() {
    // Decodes still running stay listed, so none is started twice.
    while (entries_.size() > kMostKept) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->done && (oldest == entries_.end() || it->used < oldest->used)) oldest = it;
        if (oldest == entries_.end()) return;
        entries_.erase(oldest);
    }
}

} // namespace veluma
