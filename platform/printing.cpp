/*
 * Keeps the page setup, a paper with its orientation and margins in points, and turns it into
 * printers ready for a job. PrinterSetup holds one layout, from which its sizes, its saved text
 * and its printers derive. Where that layout meets a printer it goes through layoutOnPrinter and
 * paperNamed, which look for the printer's own paper of the same key and size. printerForJob picks
 * its target from what rememberJob kept of earlier jobs, and printedPageRect then fits the page to
 * the paper finally chosen.
 */
#include "platform/printing.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "platform/resolution.h"

namespace veluma {

namespace {
bool g_noPrinter = false;

int pt(double v) {
    return static_cast<int>(std::lround(v));
}

// Less than one point of difference each way counts as the same paper, so rounded sizes still
// match: 595.28 by 841.89 agrees with 595 by 842.
bool sameSize(const QPageSize& paper, const QSizeF& points) {
    const QSizeF s = paper.size(QPageSize::Point);
    return std::abs(s.width() - points.width()) < 1 && std::abs(s.height() - points.height()) < 1;
}

// Names are written percent-encoded, so a ';' or '=' in a printer's paper name
// cannot break the fields.
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
QString decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toLatin1());
}

QList<QPageSize> papersOf(const QPrinter& printer) {
    return QPrinterInfo(printer).supportedPageSizes();
}

QPageLayout defaultLayout() {
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed, PDF output supplies the starting paper and margins.
    if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout;
}
} // namespace

void PrinterSetup::setNoPrinterForTesting(bool noPrinter) {
    g_noPrinter = noPrinter;
}

// The flag is copied here, so changing it affects only setups made afterwards. While noPrinter_ is
// set the sizes below read 0, which printedPageRect answers with an empty rectangle.
PrinterSetup::PrinterSetup() : layout_(defaultLayout()), noPrinter_(g_noPrinter) {}

int PrinterSetup::PageWidth() const {
    return noPrinter_ ? 0 : pt(layout_.fullRectPoints().width());
}
int PrinterSetup::PageHeight() const {
    return noPrinter_ ? 0 : pt(layout_.fullRectPoints().height());
}
int PrinterSetup::Width() const {
    return noPrinter_ ? 0 : pt(layout_.paintRectPoints().width());
}
int PrinterSetup::Height() const {
    return noPrinter_ ? 0 : pt(layout_.paintRectPoints().height());
}
// Negative because positions count from the corner of the printable area: with a left margin of 18
// points the paper's edge lies at -18.
int PrinterSetup::PageLeft() const {
    return noPrinter_ ? 0 : -pt(layout_.paintRectPoints().left());
}
int PrinterSetup::PageTop() const {
    return noPrinter_ ? 0 : -pt(layout_.paintRectPoints().top());
}

PaperPoints paperPoints(const PrinterSetup& setup) {
    return {setup.PageWidth(), setup.PageHeight(), setup.Width(),
            setup.Height(),    setup.PageLeft(),   setup.PageTop()};
}

QString PrinterSetup::SetupString() const {
    const QPageSize size = layout_.pageSize();
    const QSizeF s = size.size(QPageSize::Point);
    const QMarginsF m = layout_.margins(QPageLayout::Point);
    // Ten significant digits, with a decimal point whatever the locale, so the commas between the
    // margins stay unambiguous.
    const auto number = [](double v) { return QString::number(v, 'g', 10); };
    // Put together piece by piece: an encoded name holds '%' signs.
    return QStringLiteral("page=") + encoded(size.key()) + QStringLiteral(";name=") +
           encoded(size.name()) + QStringLiteral(";width=") + number(s.width()) +
           QStringLiteral(";height=") + number(s.height()) + QStringLiteral(";orientation=") +
           (layout_.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait")) +
           QStringLiteral(";margins=") + number(m.left()) + QLatin1Char(',') + number(m.top()) +
           QLatin1Char(',') + number(m.right()) + QLatin1Char(',') + number(m.bottom());
}

// Reads what SetupString writes, in any field order; unknown keys are skipped. layout_ is assigned
// only after every check has passed, so a refused text leaves the layout as it was.
bool PrinterSetup::setSetupString(const QString& text) {
    QString page, name, orientation;
    // A width or height missing from the text stays -1 and fails the range test below.
    double w = -1, h = -1;
    QList<double> margins;
    for (const QString& field : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = field.indexOf(QLatin1Char('='));
        if (eq < 0) return false;
        const QString key = field.left(eq).trimmed();
        const QString value = field.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("page"))
            page = decoded(value);
        else if (key == QLatin1String("name"))
            name = decoded(value);
        else if (key == QLatin1String("width"))
            w = value.toDouble(&ok);
        else if (key == QLatin1String("height"))
            h = value.toDouble(&ok);
        else if (key == QLatin1String("orientation"))
            orientation = value;
        else if (key == QLatin1String("margins")) {
            for (const QString& part : value.split(QLatin1Char(','))) {
                margins << part.toDouble(&ok);
                if (!ok) return false;
            }
        }
        if (!ok) return false;
    }
    // Repeated margins fields add to one list, so the whole text must yield exactly four numbers.
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000 || margins.size() != 4) return false;
    for (double m : margins)
        if (m < 0 || m > 10000) return false;
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        return false;
    // printer() creates the shared printer when there is none yet, since its papers are needed to
    // recognise the saved one.
    QPageLayout layout(
        paperNamed(page, name, QSizeF(w, h), papersOf(printer())),
        orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(margins[0], margins[1], margins[2], margins[3]), QPageLayout::Point);
    if (!layout.isValid()) return false;
    layout_ = layout;
    if (printer_) printer_->setPageLayout(layoutOnPrinter(layout_, *printer_));
    return true;
}

// Each call lays layout_ on the shared printer again, so a layout changed on that printer is lost
// unless takeLayoutFromPrinter runs before the next call.
QPrinter& PrinterSetup::printer() {
    if (!printer_) {
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    printer_->setPageLayout(layoutOnPrinter(layout_, *printer_));
    return *printer_;
}

void PrinterSetup::takeLayoutFromPrinter() {
    if (!printer_) return;
    layout_ = printer_->pageLayout();
    layout_.setUnits(QPageLayout::Point);
}

// Tries the printer's own papers first, then Qt's standard ones, then a custom key, and at last
// makes a custom paper from the points alone. The size must agree at each step, so a key whose
// meaning differs between printers cannot change the paper's size.
QPageSize paperNamed(const QString& key, const QString& name, const QSizeF& points,
                     const QList<QPageSize>& offered) {
    for (const QPageSize& paper : offered)
        if (paper.key() == key && sameSize(paper, points)) return paper;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        // Custom stands for no particular size, so no paper can be made from the id alone.
        if (id == QPageSize::Custom) continue;
        const QPageSize paper(static_cast<QPageSize::PageSizeId>(id));
        if (paper.key() == key && sameSize(paper, points)) return paper;
    }
    // Qt names a custom paper "Custom.<width>x<height><unit>", in the unit it was made in.
    static const QRegularExpression customKey(
        QStringLiteral("^Custom\\.([0-9.]+)x([0-9.]+)(mm|in|pt|pica|DD|CC)?$"));
    const QRegularExpressionMatch m = customKey.match(key);
    if (m.hasMatch()) {
        static const QList<std::pair<QString, QPageSize::Unit>> units = {
            {QStringLiteral("mm"), QPageSize::Millimeter},
            {QStringLiteral("in"), QPageSize::Inch},
            {QStringLiteral("pica"), QPageSize::Pica},
            {QStringLiteral("DD"), QPageSize::Didot},
            {QStringLiteral("CC"), QPageSize::Cicero}};
        // Stays in force for "pt" and for a key without a suffix.
        QPageSize::Unit unit = QPageSize::Point;
        for (const auto& [suffix, u] : units)
            if (m.captured(3) == suffix) unit = u;
        // "Custom.100x150mm" gives about 283 by 425 points, and is taken only if the saved size
        // says the same. ExactMatch keeps Qt from replacing it with a standard paper of nearly
        // that size.
        const QPageSize paper(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), unit,
                              name, QPageSize::ExactMatch);
        if (paper.isValid() && sameSize(paper, points)) return paper;
    }
    return QPageSize(points, QPageSize::Point, name, QPageSize::ExactMatch);
}

QPageLayout layoutOnPrinter(const QPageLayout& layout, const QPrinter& printer) {
    const QPageSize want = layout.pageSize();
    const QPageSize paper =
        paperNamed(want.key(), want.name(), want.size(QPageSize::Point), papersOf(printer));
    if (paper == want) return layout;
    return QPageLayout(paper, layout.orientation(), layout.margins(QPageLayout::Point),
                       QPageLayout::Point);
}

// Prefers the last printer used if it still exists, then the system's default, then the first one
// listed. Without any, the job becomes a PDF file under the offered name.
std::unique_ptr<QPrinter> PrinterSetup::printerForJob(const QString& title, int dpi) const {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QString target = lastPrinter_;
    if (target.isEmpty() || QPrinterInfo::printerInfo(target).isNull())
        target = QPrinterInfo::defaultPrinterName();
    if (target.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
        target = QPrinterInfo::availablePrinterNames().first();
    if (!target.isEmpty()) {
        p->setPrinterName(target);
    } else {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(offeredFile(title));
    }
    // Comes after the printer is chosen, because the paper is looked up among those p offers.
    p->setPageLayout(layoutOnPrinter(layout_, *p));
    p->setDocName(title);
    if (dpi > 0) p->setResolution(dpi);
    return p;
}

QString PrinterSetup::offeredFile(const QString& title) const {
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    return QDir(folder).filePath(title + QStringLiteral(".pdf"));
}

// PrintJob::start calls this while a PDF job still carries the file name the user chose;
// beginPainting later replaces it with the pipe's name, whose folder must not be remembered.
void PrinterSetup::rememberJob(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        if (!printer.printerName().isEmpty()) lastPrinter_ = printer.printerName();
    } else if (!printer.outputFileName().isEmpty()) {
        lastFolder_ = QFileInfo(printer.outputFileName()).absolutePath();
    }
}

// The result is in the printer's pixels. An empty page gives an empty rectangle, for which
// PrintJob::start keeps its transform at identity.
QRectF printedPageRect(const QPrinter& printer, const QSizeF& pagePoints) {
    const double w = pagePoints.width(), h = pagePoints.height();
    if (w <= 0 || h <= 0) return {};
    const QRectF paper = printer.pageLayout().paintRect(QPageLayout::Point);
    const double px = pixelsPerPoint(printer.resolution());
    // Within a point of the page, the paper is the page setup's own.
    if (std::abs(paper.width() - w) < 1 && std::abs(paper.height() - h) < 1)
        return QRectF(0, 0, w * px, h * px);
    // Shrinks to fit but never enlarges, and centres what is left over. A page of 576 by 756
    // points on a printable area of 540 by 720 gets k = min(1, 0.9375, 0.952) = 0.9375, so it
    // covers 540 by 708.75 and starts 5.625 points down.
    const double k = std::min({1.0, paper.width() / w, paper.height() / h});
    return QRectF((paper.width() - w * k) / 2 * px, (paper.height() - h * k) / 2 * px, w * k * px,
                  h * k * px);
}

QString printJobRefusal(const QPrinter& printer) {
    // For a PDF file the one cause looked up is a missing folder; otherwise the message just names
    // the file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QFileInfo out(printer.outputFileName());
        return QStringLiteral("The Printer Could Not Write The File \"") + out.filePath() +
               (out.absoluteDir().exists() ? QStringLiteral("\".")
                                           : QStringLiteral("\": Its Folder Does Not Exist."));
    }
    const QString name =
        printer.printerName().isEmpty()
            ? QStringLiteral("The Printer")
            : QStringLiteral("The Printer \"") + printer.printerName() + QStringLiteral("\"");
    return name + QStringLiteral(" Did Not Start The Print Job.");
}

} // namespace veluma
