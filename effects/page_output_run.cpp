/*
 * Carries one screen, printer or file run of a page renderer from start to finish. begin() comes
 * first and must return true; setUpOutput() then opens the print job or the page files, canDraw()
 * tells whether there is somewhere to draw, putPage() sends off each finished page, and end()
 * closes everything and redraws. The in-progress flag belongs to the caller: begin() sets it, and
 * end() or else the destructor clears it.
 */
#include "effects/page_output_run.h"

#include <QProgressBar>

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/printing.h"
#include "viewer/progress_window.h"

namespace effects {

PageOutputRun::PageOutputRun(const QString& mode, int printDpi, int fileDpi, bool& inProgress)
    : mode_(mode), dpi_(veluma::outputDpi(mode, printDpi, fileDpi)), inProgress_(inProgress) {}

PageOutputRun::~PageOutputRun() {
    // No progress window is left open after an output run, however it ends.
    if (busy_ && busy_->acquired()) rotate::closeInstance();
    // Only a run that set the flag clears it, so one refused by begin() leaves the flag as it
    // found it.
    if (marked_) inProgress_ = false;
}

bool PageOutputRun::screen() const {
    return mode_ == veluma::kScreen;
}

bool PageOutputRun::begin() {
    if (output()) {
        busy_.emplace();
        if (!busy_->acquired()) return false;
        outputRun_.emplace();
    }
    inProgress_ = marked_ = true;
    return true;
}

void PageOutputRun::handBack() const {
    if (output()) veluma::handBack();
}

std::function<void()> PageOutputRun::step() const {
    if (screen()) return {};
    return [] { veluma::handBack(); };
}

void PageOutputRun::showStep(const QString& text, bool wholeWindow) const {
    rotate::showStep(mode_, text,
                     wholeWindow ? rotate::Repaint::Window : rotate::Repaint::StatusLine);
}

// True means that the mode has an output target, not that it was opened: a print question that
// ask() answers with false still returns true, so canDraw() must be asked before drawing.
bool PageOutputRun::setUpOutput(veluma::PrinterSetup& setup, const QString& title,
                                const QString& what, QWidget* window, const QString& pageBase,
                                std::function<void(const QString&)> log) {
    if (mode_ == veluma::kPrinter) {
        if (askPrintJob(setup, title)) startPrintJob(what, window);
        return true;
    }
    if (mode_ == veluma::kFile) {
        startPageFiles(pageBase, std::move(log));
        return true;
    }
    return false;
}

// Only pointers are kept, so request and bar must outlive the last call of showHiResBar() or
// spendHiResRequest().
void PageOutputRun::takeHiResRequest(bool& request, QProgressBar* bar) {
    hiResRequest_ = &request;
    hiResBar_ = bar;
}

void PageOutputRun::showHiResBar(int maximum) const {
    if (!hiResBar_) return;
    hiResBar_->setVisible(true);
    hiResBar_->setEnabled(true);
    veluma::changeUnlessPainting(hiResBar_, [this, maximum] {
        hiResBar_->setMaximum(maximum);
        hiResBar_->setValue(1);
    });
    veluma::repaintUnlessPainting(hiResBar_);
}

void PageOutputRun::spendHiResRequest() const {
    if (hiResRequest_) *hiResRequest_ = false;
    if (hiResBar_) {
        hiResBar_->setVisible(false);
        hiResBar_->setEnabled(false);
    }
}

bool PageOutputRun::askPrintJob(veluma::PrinterSetup& setup, const QString& title) {
    job_.emplace(setup, title, dpi_);
    return job_->ask();
}

bool PageOutputRun::startPrintJob(const QString& what, QWidget* parent) {
    jobStarted_ = job_ && job_->start(what, parent);
    return jobStarted_;
}

// A job that was asked for but not started also sits in job_, so jobStarted_ decides whether pages
// may go to it.
veluma::PrintJob* PageOutputRun::printJob() const {
    return jobStarted_ ? const_cast<veluma::PrintJob*>(&*job_) : nullptr;
}

void PageOutputRun::startPageFiles(const QString& base, std::function<void(const QString&)> log) {
    pageBase_ = base;
    files_.emplace(std::move(log));
}

bool PageOutputRun::canDraw() const {
    if (mode_ == veluma::kPrinter) return printJob() != nullptr;
    if (mode_ == veluma::kFile) return !pageBase_.isEmpty();
    return screen();
}

// Reads job_ untested, so askPrintJob() must have run first.
void PageOutputRun::takePrintRange() {
    first_page = job_->firstPage();
    last_page = job_->lastPage();
}

veluma::DrawAhead& PageOutputRun::decodeAhead(const QString& cacheFolder, int perWorker) {
    ahead_.emplace(cacheFolder, perWorker);
    return *ahead_;
}

void PageOutputRun::showProgress(QWidget* window, int maximum, const QString& tag) {
    rotate& r = rotate::instance();
    r.ProgressBar1->setMaximum(maximum);
    r.ProgressBar1->setValue(1);
    r.showWithin(window);
    if (!tag.isEmpty()) r.rotate_tag_line->setTextPlain(tag);
    r.repaintNow();
}

bool PageOutputRun::skipsPage(int page) {
    if (!files_ || !files_->failed()) return false;
    files_->skip(veluma::page_file_path(pageBase_, page));
    return true;
}

void PageOutputRun::putPage(veluma::Picture& page, int pageNumber) {
    if (veluma::PrintJob* job = printJob()) {
        // The picture drawn last on the page is dropped by now: a page on its
        // way to a PDF file waits for the decode budget's room as a page
        // file does.
        if (veluma::DrawAhead* ahead = veluma::DrawAhead::current()) ahead->dropTaken();
        job->placePage(page.image());
        // With last_page at 4, nextPage() follows page 3 but not page 4, so the job does not end
        // on an empty sheet.
        if (pageNumber < last_page) job->nextPage();
    } else if (files_) {
        files_->write(page, veluma::page_file_path(pageBase_, pageNumber), dpi_);
    }
}

void PageOutputRun::finishPageFiles(QWidget* window) {
    // end() calls this too; filesTold_ makes the second call do nothing, so files not written are
    // reported once.
    if (!files_ || filesTold_) return;
    filesTold_ = true;
    if (!files_->finish()) veluma::reportFilesNotWritten(files_->notWritten(), window);
}

// The order matters. The job is finished before tell runs, finishPageFiles() needs files_ before
// it is reset, and the flag is down before redraw, which may start a run of its own.
void PageOutputRun::end(QWidget* window, const std::function<void()>& tell,
                        const std::function<void()>& redraw) {
    if (job_) job_->finish();
    jobStarted_ = false;
    if (tell) tell();
    ahead_.reset();
    finishPageFiles(window);
    files_.reset();
    rotate::closeInstance();
    // The closing redraw is a run of its own: no hand-backs, nothing refused.
    outputRun_.reset();
    // marked_ falls with the flag, so the destructor cannot later clear a flag that another run
    // has set.
    if (marked_) inProgress_ = marked_ = false;
    if (redraw) redraw();
}

} // namespace effects
