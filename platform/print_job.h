#pragma once
// One print job, whatever page it prints: asked for through the print dialog
// with its title, started, given its pictures page by page and ended. Each
// job has a printer of its own, made from the page setup and the resolution
// chosen, so nothing an earlier job left on a printer reaches it.

#include <memory>

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace veluma {

class PrinterSetup;

// The sheet being printed, addressed in points from the corner of the page
// setup's printable area: a painter on the printer, or on a picture, set up
// for that.
class PrintSheet {
  public:
    explicit PrintSheet(QPainter* painter = nullptr) : painter_(painter) {}
    // Draws picture over the rectangle, smoothly scaled; nothing without a painter.
    void place(const QImage& picture, const QRectF& points);

  private:
    friend class PrintJob;
    QPainter* painter_;
};

class PrintJob {
  public:
    // A job of setup's page titled title (the name the printer's queue and a
    // PDF file carry), printing pictures made at dpi dots per inch.
    PrintJob(PrinterSetup& setup, const QString& title, int dpi);
    ~PrintJob(); // ends a job still going
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The print dialog, through the dialog seam; false when the user cancels.
    bool ask(QWidget* parent = nullptr);
    // Starts printing on the printer confirmed. When the printer refuses the
    // job, one message says so, naming the job by what ("The Contact Sheet")
    // and the cause; then false.
    bool start(const QString& what, QWidget* parent = nullptr);
    bool started() const { return painter_ != nullptr; }

    // The page range chosen in the dialog; 0 and 0 when all pages are to print.
    int firstPage() const;
    int lastPage() const;

    // A page picture of the whole printable area, placed over it.
    void placePage(const QImage& page);
    // The sheet of the current page, for pictures placed in points.
    PrintSheet& sheet() { return sheet_; }
    // Ends the current sheet and starts the next one.
    void nextPage();
    // Ends the job; nothing more is printed.
    void finish();

  private:
    PrinterSetup& setup_;
    int dpi_;
    QString title_;
    QSizeF pagePoints_; // the page setup's printable area
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    PrintSheet sheet_;
};

} // namespace veluma
