#pragma once
// Page files of a file run: their writing beside the drawing of the next
// pages (their names are in page_file_names.h). Each finished page is encoded
// on a worker, synced on the disk threads and put in its file's place in page
// order, so a run's files come out as they always did while the window thread
// goes on drawing and every core stays busy.

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "images/page_file_names.h"
#include "platform/dialogs.h"
#include "platform/picture.h"

namespace veluma {

class InOrder;

class PageFileWriter {
  public:
    // Log lines of the writes (a failed save) go to log, on the window thread.
    explicit PageFileWriter(std::function<void(const QString&)> log);
    ~PageFileWriter(); // waits for the last page
    PageFileWriter(const PageFileWriter&) = delete;
    PageFileWriter& operator=(const PageFileWriter&) = delete;

    // Hands the finished page over to be written as a JPEG recording dpi,
    // once the decode budget has room for it: a page on its way to its file
    // holds its bytes until it is encoded. The page's pixels are shared, not
    // copied; the page records dpi. False, writing nothing and counting the
    // file as not written, when a page before is known not to be written.
    bool write(Picture& page, const QString& file, int dpi);
    // True once a page is known not to have been written; the pages after it
    // need not be drawn.
    bool failed() const;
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
        QString file;
        QStringList log;
        bool written = false;
        QString reason;
    };
    // Takes the outcomes of the pages written so far, in page order; with
    // wait, of every page handed over.
    void collect(bool wait);

    std::function<void(const QString&)> log_;
    std::deque<std::future<Outcome>> pending_;
    std::shared_ptr<InOrder> order_;
    // Set in page order once a page failed: the pages after it are not put
    // in their files' places.
    std::shared_ptr<std::atomic<bool>> stopped_;
    QList<FileNotWritten> notWritten_;
};

} // namespace veluma
