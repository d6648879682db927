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

#include "platform/picture.h"
#include "viewer/view_request.h"

namespace veluma {

struct ViewPicture {
    std::shared_ptr<Picture> picture; // turned; null when the file cannot be read
    QSize fullSize;                   // the turned picture's size at full decode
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
    // Starts the decode unless it is finished or running. Decodes asked ahead
    // run only while fewer than a few others run.
    void start(const ViewRequest& request, const QString& cacheFolder, bool ahead = false);

  signals:
    // A decode has finished.
    void arrived(const veluma::ViewRequest& request);

  private:
    struct Entry {
        ViewRequest request;
        std::optional<ViewPicture> done;
        std::uint64_t used = 0;
    };
    struct Shared;
    Entry* find(const ViewRequest& request);
    void finish(const ViewRequest& request, ViewPicture picture);
    void trim();

    std::function<void(const QString&)> log_;
    std::list<Entry> entries_;
    std::uint64_t clock_ = 0;
    std::shared_ptr<Shared> shared_;
};

} // namespace veluma
