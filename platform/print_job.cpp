#include "platform/print_job.h"

#include <QPainter>
#include <QPrinter>

#include "platform/dialogs.h"
#include "platform/printing.h"

namespace veluma {

void PrintSheet::place(const QImage& picture, const QRectF& points) {
    if (!painter_) return;
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(points, picture);
    painter_->restore();
}

PrintJob::PrintJob(PrinterSetup& setup, const QString& title, int dpi)
    : setup_(setup), dpi_(dpi), title_(title), pagePoints_(setup.Width(), setup.Height()),
      printer_(setup.printerForJob(title, dpi)) {}

PrintJob::~PrintJob() {
    finish();
}

bool PrintJob::ask(QWidget* parent) {
    if (!dialogs().printDialog(*printer_, setup_.offeredFile(title_), parent)) return false;
    // Another printer chosen in the dialog may have brought its own resolution.
    if (dpi_ > 0) printer_->setResolution(dpi_);
    return true;
}

bool PrintJob::start(const QString& what, QWidget* parent) {
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        MsgBox(what + QStringLiteral(" Could Not Be Printed: ") + printJobRefusal(*printer_),
               parent);
        return false;
    }
    painter_ = std::move(painter);
    sheet_.painter_ = painter_.get();
    setup_.rememberJob(*printer_);
    // From here on the sheet is addressed in points of the page setup's
    // printable area, as it lands on the paper chosen.
    const QRectF onPaper = printedPageRect(*printer_, pagePoints_);
    if (!onPaper.isEmpty()) {
        painter_->translate(onPaper.topLeft());
        painter_->scale(onPaper.width() / pagePoints_.width(),
                        onPaper.height() / pagePoints_.height());
    }
    return true;
}

int PrintJob::firstPage() const {
    return printer_->fromPage();
}

int PrintJob::lastPage() const {
    return printer_->toPage();
}

void PrintJob::placePage(const QImage& page) {
    if (!painter_) return;
    painter_->drawImage(QRectF(QPointF(0, 0), pagePoints_), page);
}

void PrintJob::nextPage() {
    if (painter_) printer_->newPage();
}

void PrintJob::finish() {
    if (painter_) painter_->end();
    sheet_.painter_ = nullptr;
    painter_.reset();
}

} // namespace veluma
