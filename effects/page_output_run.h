#pragma once
// One run of a page renderer in one mode, from its start to its closing
// redraw: the mode and the resolution it draws at, the page range, where the
// finished pages go (the print job or the page files), the pictures decoded
// ahead of their drawing and the progress window. The renderers draw each
// page of the range and hand it to the run.

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "effects/effect_run.h"
#include "images/drawn_pictures.h"
#include "images/page_file_writer.h"
#include "images/render_mode.h"
#include "platform/event_loop.h"
#include "platform/print_job.h"

class QProgressBar;
class QWidget;

namespace veluma {
class Picture;
class PrinterSetup;
} // namespace veluma

namespace effects {

class PageOutputRun {
  public:
    // A run in mode ("SCREEN", "PRINTER" or "FILE") with the printer's and the
    // page files' resolutions in dots per inch. inProgress is the renderer's
    // own mark of a run in progress: a request that arrives through one of
    // the run's hand-backs to the event loop finds it set and is refused, so
    // it cannot disturb the page picture or the run state.
    PageOutputRun(const QString& mode, int printDpi, int fileDpi, bool& inProgress);
    ~PageOutputRun();
    PageOutputRun(const PageOutputRun&) = delete;
    PageOutputRun& operator=(const PageOutputRun&) = delete;

    // True when a run of the same renderer is in progress.
    bool refused() const { return inProgress_; }
    // Starts the run and marks it in progress. A printer or file run is a long
    // command: it takes the program's busy guard, and false means another long
    // command holds it (nothing has been started), and the effects hand the
    // event loop a turn as they work.
    bool begin();

    const QString& mode() const { return mode_; }
    bool screen() const;
    bool output() const { return !screen(); }

    // The resolution the run's pages are drawn at: 72 dots per inch on the
    // screen, the printer's for the printer, the page files' for page files.
    int dpi() const { return dpi_; }
    // Page-picture pixels per point, never rounded.
    double pixelsPerPoint() const { return veluma::pixelsPerPoint(dpi_); }
    // A page position in points as a page-picture pixel, converted once: the
    // position with offsetPoints added, times the pixels per point, with
    // offsetPixels added, cut to a whole pixel. The contact sheet keeps the
    // paper's offset in points, the page layout in whole pixels.
    int pagePixel(double points, double offsetPoints, int offsetPixels) const {
        return veluma::whole((points + offsetPoints) * pixelsPerPoint() + offsetPixels);
    }

    // Hands the event loop a turn; does nothing in a screen run.
    void handBack() const;
    // The same as a step for the long picture and text work; empty on the screen.
    std::function<void()> step() const;
    // Shows a step of the picture work in the progress window's status line,
    // repainting the line (or the whole window) at once so the text is there
    // before the step's work; nothing on the screen, which shows no progress.
    void showStep(const QString& text, bool wholeWindow = false) const;

    // The output's set-up: "PRINTER" asks for the job of setup's page titled
    // title and starts it, its refusal told naming it by what; "FILE" starts
    // the page files named after pageBase, their log lines to log. True for
    // either; false on the screen, which sets up nothing.
    bool setUpOutput(veluma::PrinterSetup& setup, const QString& title, const QString& what,
                     QWidget* window, const QString& pageBase,
                     std::function<void(const QString&)> log);

    // The window's one-shot request to draw the screen page from the files,
    // and the page's bar that shows that draw's progress (null for none).
    void takeHiResRequest(bool& request, QProgressBar* bar);
    // Shows the bar, counting to maximum from 1.
    void showHiResBar(int maximum) const;
    // Every call of a renderer ends here: the request is spent and the bar
    // hidden.
    void spendHiResRequest() const;

    // "PRINTER": the job of setup's page titled title, asked for through the
    // print dialog; false when the user cancels.
    bool askPrintJob(veluma::PrinterSetup& setup, const QString& title);
    // Starts the job asked for; the printer's refusal is told naming it by what.
    bool startPrintJob(const QString& what, QWidget* parent);
    // The job started; null when none.
    veluma::PrintJob* printJob() const;

    // "FILE": the page files named after base, written on a worker while the
    // next page is drawn, their log lines to log.
    void startPageFiles(const QString& base, std::function<void(const QString&)> log);
    veluma::PageFileWriter* pageFiles() { return files_ ? &*files_ : nullptr; }

    // Whether the run has somewhere to put its pages: the screen, a started
    // print job, or page files with a name.
    bool canDraw() const;

    // The pages put out, from 1; the renderer bounds them by its page count.
    int first_page = 0, last_page = 0;
    bool inRange(int page) const { return first_page <= page && page <= last_page; }
    // The page range chosen in the print dialog.
    void takePrintRange();

    // The pictures of the run decoded on the worker threads ahead of their
    // drawing, perWorker for each worker, as the decode budget allows.
    veluma::DrawAhead& decodeAhead(const QString& cacheFolder, int perWorker = 1);

    // Shows the progress window in front of window, its bar counting to
    // maximum from 1, with tag naming the run when one is given.
    void showProgress(QWidget* window, int maximum, const QString& tag = {});

    // Once a page file failed the pages after it would fail alike: true, and
    // the page's file is counted as not written, for a page not to be drawn.
    bool skipsPage(int page);
    // The finished page to its printer page (the next sheet begins unless it
    // was the range's last) or to its page file.
    void putPage(veluma::Picture& page, int pageNumber);

    // Waits until every page file is written and tells those that were not,
    // in one message; nothing when there are no page files or they are told.
    void finishPageFiles(QWidget* window);

    // Ends a printer or file run: the print job ends, tell tells what the run
    // left out, the decodes ahead and the page files end (told when they were
    // not), the progress window closes, and the run's marks are cleared
    // before redraw draws the screen page again as a run of its own.
    void end(QWidget* window, const std::function<void()>& tell = {},
             const std::function<void()>& redraw = {});

  private:
    QString mode_;
    int dpi_;
    bool& inProgress_;
    QString pageBase_;
    bool marked_ = false;
    std::optional<veluma::BusyGuard> busy_;
    std::optional<OutputRun> outputRun_;
    std::optional<veluma::PrintJob> job_;
    bool jobStarted_ = false;
    std::optional<veluma::DrawAhead> ahead_;
    std::optional<veluma::PageFileWriter> files_;
    bool filesTold_ = false;
    bool* hiResRequest_ = nullptr;
    QProgressBar* hiResBar_ = nullptr;
};

} // namespace effects
