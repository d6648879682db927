#include "platform/printing.h"

#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include "platform/dialogs.h"

namespace veluma {

namespace {
bool g_noPrinter = false;

int pt(double v) {
    return static_cast<int>(std::lround(v));
}

QPageLayout defaultLayout() {
    QPrinter printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout;
}
} // namespace

void PrinterSetup::setNoPrinterForTesting(bool noPrinter) {
    g_noPrinter = noPrinter;
}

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
int PrinterSetup::PageLeft() const {
    return noPrinter_ ? 0 : -pt(layout_.paintRectPoints().left());
}
int PrinterSetup::PageTop() const {
    return noPrinter_ ? 0 : -pt(layout_.paintRectPoints().top());
}

QString PrinterSetup::SetupString() const {
    const QPageSize size = layout_.pageSize();
    const QSizeF s = size.size(QPageSize::Point);
    const QMarginsF m = layout_.margins(QPageLayout::Point);
    return QStringLiteral("page=%1;width=%2;height=%3;orientation=%4;margins=%5,%6,%7,%8")
        .arg(size.id() == QPageSize::Custom ? QStringLiteral("Custom") : size.key())
        .arg(s.width(), 0, 'g', 10)
        .arg(s.height(), 0, 'g', 10)
        .arg(layout_.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                             : QStringLiteral("portrait"))
        .arg(m.left(), 0, 'g', 10)
        .arg(m.top(), 0, 'g', 10)
        .arg(m.right(), 0, 'g', 10)
        .arg(m.bottom(), 0, 'g', 10);
}

bool PrinterSetup::setSetupString(const QString& text) {
    QString page, orientation;
    double w = -1, h = -1;
    QList<double> margins;
    for (const QString& field : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = field.indexOf(QLatin1Char('='));
        if (eq < 0) return false;
        const QString key = field.left(eq).trimmed();
        const QString value = field.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("page"))
            page = value;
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
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000 || margins.size() != 4) return false;
    for (double m : margins)
        if (m < 0 || m > 10000) return false;
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        return false;
    QPageSize size(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (page != QLatin1String("Custom")) {
        // A named size keeps its own name when its dimensions agree.
        const QPageSize named(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
        if (named.key() == page) size = named;
    }
    QPageLayout layout(
        size,
        orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(margins[0], margins[1], margins[2], margins[3]), QPageLayout::Point);
    if (!layout.isValid()) return false;
    layout_ = layout;
    if (printer_) printer_->setPageLayout(layout_);
    return true;
}

QPrinter& PrinterSetup::printer() {
    if (!printer_) {
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    printer_->setPageLayout(layout_);
    return *printer_;
}

void PrinterSetup::takeLayoutFromPrinter() {
    if (!printer_) return;
    layout_ = printer_->pageLayout();
    layout_.setUnits(QPageLayout::Point);
}

std::unique_ptr<QPainter> beginPrintJob(QPrinter& printer,
                                        const std::function<void(const QString&)>& log) {
    if (!dialogs().printDialog(printer, nullptr)) return nullptr;
    auto painter = startPrintJob(printer);
    if (!painter && log) log(QStringLiteral("The printer could not start the print job"));
    return painter;
}

std::unique_ptr<QPainter> startPrintJob(QPrinter& printer, QString* cause) {
    auto painter = std::make_unique<QPainter>();
    if (painter->begin(&printer)) return painter;
    if (cause) {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            const QFileInfo out(printer.outputFileName());
            *cause =
                QStringLiteral("The Printer Could Not Write The File \"") + out.filePath() +
                (out.absoluteDir().exists() ? QStringLiteral("\".")
                                            : QStringLiteral("\": Its Folder Does Not Exist."));
        } else {
            const QString name = printer.printerName().isEmpty()
                                     ? QStringLiteral("The Printer")
                                     : QStringLiteral("The Printer \"") + printer.printerName() +
                                           QStringLiteral("\"");
            *cause = name + QStringLiteral(" Did Not Start The Print Job.");
        }
    }
    return nullptr;
}

} // namespace veluma
