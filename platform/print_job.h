#pragma once
// One print job, whatever page it prints: asked for through the print dialog
// with its title, started, given its pictures page by page and ended. Each
// job has a printer of its own, made from the page setup and the resolution
// chosen, so nothing an earlier job left on a printer reaches it. A job that
// prints to a PDF file writes it as the program writes every file: into a
// copy beside it, put in its place only once it is whole on the disk.

#include <memory>

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

class QPainter;
class QPrinter;
class QWidget;

namespace veluma {

class PdfPipe;
class PicturePdf;
class PrinterSetup;
class ReplacingFile;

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
    bool started() const { return started_; }

    // The page range chosen in the dialog; 0 and 0 when all pages are to print.
    int firstPage() const;
    int lastPage() const;

    // A page picture of the whole printable area, opaque, placed over it. Into
    // a PDF file in colour the pages are encoded on the workers, in order,
    // while the next page is drawn.
    void placePage(const QImage& page);
    // The sheet of the current page, for pictures placed in points.
    PrintSheet& sheet();
    // Ends the current sheet and starts the next one.
    void nextPage();
    // Ends the job; nothing more is printed. A PDF file takes its place once
    // every page is in it and on the disk. False when the job could not be
    // ended whole: one message names the file and why (a PDF file, which
    // stays as it was), or the job and the printer; nothing when not started.
    bool finish();

    // Makes the print jobs draw their page pictures into a PDF file through
    // Qt's engine on the window thread, as grey pages are drawn, so a test
    // can hold the pages encoded on the workers against the engine's.
    static void drawPagesInTheEngineForTesting(bool inEngine);

  private:
    bool toPdfFile() const;
    // Starts drawing through Qt's print engine: on the printer, or into the
    // PDF file's copy through a pipe. False when the engine refuses.
    bool beginPainting();
    bool commitPdf(QString* why);

    PrinterSetup& setup_;
    int dpi_;
    QString title_;
    QSizeF pagePoints_; // the page setup's printable area
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    PrintSheet sheet_;
    QTransform onPaper_; // points of the printable area to the printer's pixels
    bool started_ = false;
    QString what_;
    QPointer<QWidget> parent_;
    // A PDF file: the file chosen, its copy, and what fills the copy.
    QString pdfFile_;
    std::shared_ptr<ReplacingFile> copy_;
    std::unique_ptr<PdfPipe> pipe_;
    std::unique_ptr<PicturePdf> pictures_;
};

} // namespace veluma
