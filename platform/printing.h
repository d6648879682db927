#pragma once
// The page setup of the printer: paper and printable area in whole points,
// a text form of it (the setup string) that reads back exactly, the printer
// that Page Setup edits, and a printer made for each print job.

#include <memory>

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include "platform/paper_points.h"

class QPrinter;

namespace veluma {

class PrinterSetup {
  public:
    // The system's default printer, or Qt's PDF printer when the system has none.
    PrinterSetup();

    int PageWidth() const; // paper
    int PageHeight() const;
    int Width() const; // printable area; 0 when no printer reports a page
    int Height() const;
    int PageLeft() const; // paper's top-left corner in printable-area coordinates (<= 0)
    int PageTop() const;
    int HorizontalResolution() const { return 72; }
    int VerticalResolution() const { return 72; }

    // The paper is kept by its name as well as its size, so a paper comes back
    // as itself and not as another paper of the same size.
    QString SetupString() const;
    // Reads a setup string back; false (and nothing changed) when it is not one.
    bool setSetupString(const QString& text);

    QPageLayout pageLayout() const { return layout_; }
    void setPageLayout(const QPageLayout& layout) { layout_ = layout; }

    // The printer Page Setup edits, carrying this setup's page layout on that
    // printer's own paper. Print jobs never print on it (printerForJob).
    QPrinter& printer();
    // Takes the printer's layout back after a dialog changed it.
    void takeLayoutFromPrinter();

    // A printer for a new print job, made afresh so that nothing an earlier
    // job left on a printer carries over: on the printer last printed to
    // while it is there, else on the system's default printer, else on Qt's
    // PDF printer writing offeredFile(title); with this setup's paper, the
    // job titled title, drawn at dpi.
    std::unique_ptr<QPrinter> printerForJob(const QString& title, int dpi) const;
    // The PDF file a job titled title proposes: named after the title, in the
    // folder last printed to (the home folder before any).
    QString offeredFile(const QString& title) const;
    // Remembers where a job that started went: its printer, or its file's folder.
    void rememberJob(const QPrinter& printer);

    // Makes every new setup report no page (width 0), as a machine without a printer would.
    static void setNoPrinterForTesting(bool noPrinter);

  private:
    QPageLayout layout_;
    std::shared_ptr<QPrinter> printer_;
    QString lastPrinter_; // the printer the last job went to
    QString lastFolder_;  // the folder the last job to a PDF file wrote into
    bool noPrinter_ = false;
};

// The setup's paper and printable area in whole points.
PaperPoints paperPoints(const PrinterSetup& setup);

// The paper a setup string names by key and name, w x h points: the paper of
// that key among the offered papers (a printer's own), else Qt's paper of that
// key, else a custom paper as its key describes it, else a paper of that size.
QPageSize paperNamed(const QString& key, const QString& name, const QSizeF& points,
                     const QList<QPageSize>& offered);

// layout on the printer's own paper of the same name, so a printer that lists
// one size under two names (a CUPS queue's "Letter" and "AnsiA") gets the one chosen.
QPageLayout layoutOnPrinter(const QPageLayout& layout, const QPrinter& printer);

// Where a page of pagePoints (the page setup's printable area, in points)
// lands on the printer's page, in the printer's device pixels: at its own
// size from the printable area's corner on the page setup's paper, and never
// stretched on another paper, only centred there and shrunk to fit.
QRectF printedPageRect(const QPrinter& printer, const QSizeF& pagePoints);

// Why a printer refused to start a job, in the program's words: the file a
// print-to-file printer could not write, or the printer by name.
QString printJobRefusal(const QPrinter& printer);

} // namespace veluma
