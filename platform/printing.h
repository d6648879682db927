#pragma once
// The page setup of the printer: paper and printable area in whole points,
// a text form of it (the setup string) that reads back exactly, and the
// printer that prints with it.

#include <functional>
#include <memory>

#include <QPageLayout>
#include <QString>

class QPainter;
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

    QString SetupString() const;
    // Reads a setup string back; false (and nothing changed) when it is not one.
    bool setSetupString(const QString& text);

    QPageLayout pageLayout() const { return layout_; }
    void setPageLayout(const QPageLayout& layout) { layout_ = layout; }

    // The printer, carrying this setup's page layout.
    QPrinter& printer();
    // Takes the printer's layout back after a dialog changed it.
    void takeLayoutFromPrinter();

    // Makes every new setup report no page (width 0), as a machine without a printer would.
    static void setNoPrinterForTesting(bool noPrinter);

  private:
    QPageLayout layout_;
    std::shared_ptr<QPrinter> printer_;
    bool noPrinter_ = false;
};

// Asks for the print job through the dialog seam and starts painting on the
// printer. Null when the user cancelled, or when the printer refused the job
// (which is told to log).
std::unique_ptr<QPainter> beginPrintJob(QPrinter& printer,
                                        const std::function<void(const QString&)>& log);

// Starts painting on a printer whose print dialog was answered already. Null
// when the printer refused the job; `cause` then says why, in the program's
// words: the file a print-to-file printer could not write, or the printer by name.
std::unique_ptr<QPainter> startPrintJob(QPrinter& printer, QString* cause = nullptr);

} // namespace veluma
