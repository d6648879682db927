#include "viewer/view_pictures.h"

#include <algorithm>
#include <mutex>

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
// Decodes asked ahead run only while fewer than this many decodes run.
constexpr int kMostRunningAhead = 3;

// The size the turned picture of fullSize is drawn at in the view.
QSize drawnSize(QSize fullSize, const ViewRequest& r) {
    const QSize turned = turnedSize(fullSize, r.turns);
    const FitPlacement f =
        fitPicture(turned.width(), turned.height(), r.area.width(), r.area.height());
    return QSize(std::max(1, whole(f.w * r.pixelRatio)), std::max(1, whole(f.h * r.pixelRatio)));
}

// The view's picture: decoded no larger than its drawn size needs, turned,
// and brought down to that size when the file's format could only decode it
// whole, so no kept picture is much larger than the view.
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
    const QSize drawn = drawnSize(opened.fullSize, r);
    if (!turned.hasMask() && turned.Width() > 2 * drawn.width() &&
        turned.Height() > 2 * drawn.height())
        turned =
            Picture(turned.image().scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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

void ViewPictures::start(const ViewRequest& request, const QString& cacheFolder, bool ahead) {
    if (Entry* e = find(request)) {
        e->used = ++clock_;
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (ahead && shared_->running >= kMostRunningAhead) return;
        ++shared_->running;
    }
    entries_.push_back({request, std::nullopt, ++clock_});
    startOnPool([this, request, cacheFolder, shared = shared_] {
        auto decoded = std::make_shared<Decoded>(decode(request, cacheFolder));
        const std::lock_guard<std::mutex> lock(shared->mutex);
        --shared->running;
        if (!shared->alive) return;
        QMetaObject::invokeMethod(
            this,
            [this, request, decoded] {
                if (log_)
                    for (const QString& line : decoded->log)
                        log_(line);
                finish(request, std::move(decoded->picture));
            },
            Qt::QueuedConnection);
    });
    trim();
}

void ViewPictures::finish(const ViewRequest& request, ViewPicture picture) {
    Entry* e = find(request);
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
