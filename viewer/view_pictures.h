#pragma once
// The full pictures of the View page's views, decoded on the worker threads
// while the window goes on: each at the smallest reduced size that covers the
// size it is drawn at, turned, and kept for a while, so that stepping back
// and forth, and stepping on to the images decoded ahead, draws at once.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "images/held_preview.h"
#include "platform/picture.h"
#include "viewer/view_request.h"

namespace veluma {

struct ViewPicture {
    std::shared_ptr<Picture> picture; // turned; null when the file cannot be read
    QSize fullSize;                   // the turned picture's size at full decode
};

// The whole of a view showing an image's stored preview, as the quick draw
// lays it: the preview turned, fitted and centred on the view's panel.
struct FrameRequest {
    std::shared_ptr<const HeldPreview> preview; // held, so no other preview takes its place
    int turns = 0;
    QSize area; // the view's size in units
    qreal pixelRatio = 1;
    bool operator==(const FrameRequest& o) const {
        return preview == o.preview && turns == o.turns && area == o.area &&
               pixelRatio == o.pixelRatio;
    }
};

class ViewPictures : public QObject {
    Q_OBJECT
  public:
    // log receives each decode's debug log lines when it finishes.
    explicit ViewPictures(std::function<void(const QString&)> log, QObject* parent = nullptr);
    ~ViewPictures() override;

    // The request for the file: quarterTurns turns, fitted into a view of
    // `area` pixels at pixelRatio; cacheFolder holds the RAW cache pictures.
    static ViewRequest requestFor(const QString& file, const QString& cacheFolder, int quarterTurns,
                                  QSize area, qreal pixelRatio);

    // The finished picture, or nothing while it is not decoded.
    const ViewPicture* finished(const ViewRequest& request);
    // Starts the decode unless it is finished or running. A decode asked
    // ahead (mostRunning above 0) runs only while fewer than mostRunning
    // decodes run, and after the picture shown, which always starts.
    void start(const ViewRequest& request, const QString& cacheFolder, int mostRunning = 0);
    // Decodes the picture the user now waits for at once, at the program's
    // own priority, unless it is finished or already decoded so: a decode
    // of it started ahead, on a worker, may lag behind the other decodes
    // ahead. Whichever decode ends first is shown.
    void hurry(const ViewRequest& request, const QString& cacheFolder);
    // How long a decode has taken lately, in milliseconds (0 before the first).
    double decodeMs() const { return decodeMs_; }

    // The view made for the preview, or nothing while it is not made.
    const Picture* frame(const FrameRequest& request);
    // Makes the view for a preview the user is about to step to, on a
    // worker, before any decode that waits, so that the step only lays it down.
    void startFrame(const FrameRequest& request);

  signals:
    // A decode has finished.
    void arrived(const veluma::ViewRequest& request);

  private:
    struct Entry {
        ViewRequest request;
        std::optional<ViewPicture> done;
        std::uint64_t used = 0;
        bool hurried = false; // a decode of its own priority runs or ran
    };
    struct Shared;
    // Runs the decode on a worker at the priority, or urgently.
    void launch(const ViewRequest& request, const QString& cacheFolder, int priority, bool urgent);
    Entry* find(const ViewRequest& request);
    void finish(const ViewRequest& request, ViewPicture picture, double ms);
    void trim();

    struct Frame {
        FrameRequest request;
        std::optional<Picture> done;
        std::uint64_t used = 0;
    };

    std::function<void(const QString&)> log_;
    std::list<Entry> entries_;
    std::uint64_t clock_ = 0;
    double decodeMs_ = 0;
    std::shared_ptr<Shared> shared_;
};

} // namespace veluma
