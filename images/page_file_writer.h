#pragma once
// Page files of a file run: their names, and their writing on a worker thread
// while the window thread draws the next page, one page at a time, in page
// order, so a run's files come out as they always did while the window keeps
// answering.

#include <functional>
#include <future>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dialogs.h"
#include "platform/picture.h"

namespace veluma {

// "_0" for pages 1 to 9, "_" from page 10.
QString file_suffix(int page);
// A page file: the chosen name, the suffix, the page number and ".jpg".
QString page_file_path(const QString& base, int page);

class PageFileWriter {
  public:
    // Log lines of the writes (a failed save) go to log, on the window thread.
    explicit PageFileWriter(std::function<void(const QString&)> log);
    ~PageFileWriter(); // waits for the last page
    PageFileWriter(const PageFileWriter&) = delete;
    PageFileWriter& operator=(const PageFileWriter&) = delete;

    // Writes the page as a JPEG recording dpi, once the page before is written.
    // False, writing nothing and counting the file as not written, when a page
    // before could not be written.
    bool write(const Picture& page, const QString& file, int dpi);
    // True once a page is known not to have been written; the pages after it
    // need not be drawn.
    bool failed() const { return !notWritten_.isEmpty(); }
    // Counts the page file of a page that was not drawn, once a page before
    // failed, as not written.
    void skip(const QString& file);
    // Waits, handing back to the event loop, until every page is written.
    // False when a page could not be written; notWritten() then names every
    // page file of the run that was not written, and why.
    bool finish();
    const QList<FileNotWritten>& notWritten() const { return notWritten_; }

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
    QList<FileNotWritten> notWritten_;
};

} // namespace veluma
