#pragma once
// Page files of a file run written on a worker thread while the window thread
// draws the next page: one page at a time, in page order, so a run's files
// come out as they always did while the window keeps answering.

#include <functional>
#include <future>

#include <QString>
#include <QStringList>

#include "platform/picture.h"

namespace veluma {

class PageFileWriter {
  public:
    // Log lines of the writes (a failed save) go to log, on the window thread.
    explicit PageFileWriter(std::function<void(const QString&)> log);
    ~PageFileWriter(); // waits for the last page
    PageFileWriter(const PageFileWriter&) = delete;
    PageFileWriter& operator=(const PageFileWriter&) = delete;

    // Writes the page as a JPEG recording dpi, once the page before is written.
    // False, writing nothing, when a page before could not be written.
    bool write(const Picture& page, const QString& file, int dpi);
    // Waits, handing back to the event loop, until every page is written.
    // False when a page could not be written; failedFile() and
    // failureReason() then tell which and why.
    bool finish();
    QString failedFile() const { return failedFile_; }
    QString failureReason() const { return failureReason_; }

  private:
    // What one page's write gave.
    struct Outcome {
        QStringList log;
        bool written = false;
        QString reason;
    };
    std::function<void(const QString&)> log_;
    std::future<Outcome> pending_;
    QString pendingFile_;
    QString failedFile_;
    QString failureReason_;
};

} // namespace veluma
