#include "platform/print_job.h"

#include <cerrno>
#include <future>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "platform/picture_pdf.h"
#include "platform/printing.h"
#include "platform/worker_pool.h"

namespace veluma {

namespace {
bool g_pagesInTheEngine = false;
} // namespace

// Qt's PDF engine writes only into a file it opens by name. It is given the
// write end of a pipe by its name under /proc/self/fd, and a thread of the
// job copies what comes through into the copy beside the PDF file, so every
// byte goes through the program's own writing, which keeps the old file and
// tells why when a write fails.
class PdfPipe {
  public:
    explicit PdfPipe(std::shared_ptr<ReplacingFile> into) : copy_(std::move(into)) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        copied_ = done_.get_future();
        thread_ = std::thread([this] { copy(); });
    }
    ~PdfPipe() {
        engineOpened();
        if (thread_.joinable()) thread_.join();
    }
    PdfPipe(const PdfPipe&) = delete;
    PdfPipe& operator=(const PdfPipe&) = delete;

    // The name the engine opens; empty when no pipe could be made.
    QString name() const {
        return writeEnd_ < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(writeEnd_);
    }
    // The engine holds an end of its own now (or never will): ours goes, so
    // the copying ends when the engine closes its file.
    void engineOpened() {
        if (writeEnd_ >= 0) ::close(writeEnd_);
        writeEnd_ = -1;
    }
    // Waits, handing back to the event loop, until all the engine wrote is
    // in the copy (or was refused by it).
    void finish() {
        engineOpened();
        if (!thread_.joinable()) return;
        awaitResult(copied_);
        thread_.join();
    }

  private:
    void copy() {
        QByteArray piece(1 << 16, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(readEnd_, piece.data(), static_cast<size_t>(piece.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // A copy that failed refuses the rest; the engine's bytes are
            // still taken, so that it never waits on a full pipe.
            copy_->write(piece.constData(), n);
        }
        ::close(readEnd_);
        done_.set_value();
    }

    std::shared_ptr<ReplacingFile> copy_;
    int readEnd_ = -1, writeEnd_ = -1;
    std::promise<void> done_;
    std::future<void> copied_;
    std::thread thread_;
};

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

void PrintJob::drawPagesInTheEngineForTesting(bool inEngine) {
    g_pagesInTheEngine = inEngine;
}

bool PrintJob::toPdfFile() const {
    return printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty();
}

bool PrintJob::start(const QString& what, QWidget* parent) {
    what_ = what;
    parent_ = parent;
    // The sheet is addressed in points of the page setup's printable area,
    // as it lands on the paper chosen.
    const QRectF onPaper = printedPageRect(*printer_, pagePoints_);
    onPaper_ = QTransform();
    if (!onPaper.isEmpty()) {
        onPaper_.translate(onPaper.left(), onPaper.top());
        onPaper_.scale(onPaper.width() / pagePoints_.width(),
                       onPaper.height() / pagePoints_.height());
    }
    bool begun = false;
    if (toPdfFile()) {
        // Only the copy of a PDF file is made here: the first page drawn
        // decides what fills it.
        auto copy = std::make_shared<ReplacingFile>(printer_->outputFileName());
        begun = copy->open();
        if (begun) {
            pdfFile_ = printer_->outputFileName();
            copy_ = std::move(copy);
        }
    } else {
        begun = beginPainting();
    }
    if (!begun) {
        MsgBox(what + QStringLiteral(" Could Not Be Printed: ") + printJobRefusal(*printer_),
               parent);
        return false;
    }
    started_ = true;
    setup_.rememberJob(*printer_);
    return true;
}

bool PrintJob::beginPainting() {
    if (painter_) return true;
    if (copy_) {
        pipe_ = std::make_unique<PdfPipe>(copy_);
        printer_->setOutputFileName(pipe_->name());
    }
    auto painter = std::make_unique<QPainter>();
    const bool begun = painter->begin(printer_.get());
    if (pipe_) pipe_->engineOpened();
    if (!begun) return false;
    painter_ = std::move(painter);
    sheet_.painter_ = painter_.get();
    painter_->setTransform(onPaper_);
    return true;
}

int PrintJob::firstPage() const {
    return printer_->fromPage();
}

int PrintJob::lastPage() const {
    return printer_->toPage();
}

void PrintJob::placePage(const QImage& page) {
    if (!started_) return;
    const QRectF points(QPointF(0, 0), pagePoints_);
    // Qt's engine would encode each page on this thread. A PDF in colour on
    // a paper it draws plainly is written from the workers, page by page;
    // grey pages and the largest papers are left to the engine.
    if (!pictures_ && !painter_ && copy_ && !g_pagesInTheEngine &&
        printer_->colorMode() == QPrinter::Color && PicturePdf::takesPaper(printer_->pageLayout()))
        pictures_ =
            std::make_unique<PicturePdf>(copy_, printer_->pageLayout(), printer_->resolution(),
                                         printer_->docName(), printer_->creator());
    if (pictures_)
        pictures_->place(page, points, onPaper_);
    else if (beginPainting())
        painter_->drawImage(points, page);
}

PrintSheet& PrintJob::sheet() {
    if (started_ && !pictures_) beginPainting();
    return sheet_;
}

void PrintJob::nextPage() {
    if (!started_) return;
    if (pictures_)
        pictures_->nextPage();
    else if (beginPainting())
        printer_->newPage();
}

bool PrintJob::commitPdf(QString* why) {
    // The sync waits for the disk: on a disk thread, the window answering.
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> committed = done->get_future();
    startOnDisk([copy = copy_, done] { done->set_value(copy->commit()); });
    if (awaitResult(committed)) return true;
    *why = copy_->failureReason();
    return false;
}

bool PrintJob::finish() {
    if (!started_) return true;
    started_ = false;
    // A job that printed nothing still ends with its one empty page.
    bool ended = !copy_ || pictures_ || beginPainting();
    if (painter_) ended = painter_->end() && ended;
    sheet_.painter_ = nullptr;
    painter_.reset();
    if (!copy_) {
        if (!ended)
            MsgBox(what_ + QStringLiteral(" Could Not Be Printed: ") + printJobRefusal(*printer_),
                   parent_);
        return ended;
    }

    QString why;
    bool whole = ended;
    if (pictures_) whole = pictures_->finish(&why) && whole;
    if (pipe_) pipe_->finish();
    if (!whole && why.isEmpty()) why = copy_->failureReason();
    whole = whole && commitPdf(&why);
    if (!whole) {
        copy_->cancelWriting();
        reportWriteFailure(pdfFile_, why, parent_);
    }
    pictures_.reset();
    pipe_.reset();
    copy_.reset();
    return whole;
}

} // namespace veluma
