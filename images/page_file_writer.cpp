#include "images/page_file_writer.h"

#include <chrono>

#include "images/drawn_pictures.h"
#include "images/picture_utils.h"
#include "platform/decode_budget.h"
#include "platform/worker_pool.h"

namespace veluma {

namespace {

const QString kNotTried = QStringLiteral("Not tried: a page before could not be written.");

// Page encodes start before the pictures decoded ahead that wait for a
// worker: a page holds the most memory, and the files leave in page order.
constexpr int kPagePriority = 1;

} // namespace

PageFileWriter::PageFileWriter(std::function<void(const QString&)> log)
    : log_(std::move(log)), order_(std::make_shared<InOrder>()),
      stopped_(std::make_shared<std::atomic<bool>>(false)) {}

PageFileWriter::~PageFileWriter() {
    finish();
}

bool PageFileWriter::failed() const {
    return !notWritten_.isEmpty() || *stopped_;
}

bool PageFileWriter::write(Picture& page, const QString& file, int dpi) {
    collect(false);
    if (failed()) {
        skip(file);
        return false;
    }
    // The picture drawn last on the page is dropped by now; the page waits
    // for room holding nothing else.
    if (DrawAhead* ahead = DrawAhead::current()) ahead->dropTaken();
    // Recorded here, where the page is not shared yet, so the encode needs no
    // copy of it to record the resolution.
    setPictureResolution(page, dpi);
    KeptDecode room = waitToKeep(page.image().sizeInBytes());

    auto outcome = std::make_shared<std::promise<Outcome>>();
    pending_.push_back(outcome->get_future());
    const int place = order_->take();
    startOnPool(
        [page = Picture(page.image()), file, dpi, outcome, place, order = order_,
         stopped = stopped_, room = std::make_shared<KeptDecode>(std::move(room))]() mutable {
            auto job = std::make_shared<Outcome>();
            job->file = file;
            auto save =
                std::make_shared<JpegSave>(file, [job](const QString& line) { job->log << line; });
            const bool encoded = save->write(page, dpi, &job->reason);
            page = Picture();
            *room = KeptDecode();
            // The sync, the wait for the pages before it and the rename are
            // the disk threads' work, not this worker's.
            startOnDisk([job, save, encoded, outcome, place, order, stopped] {
                const bool synced = encoded && save->sync(&job->reason);
                order->hand(place, [job, save, synced, outcome, stopped] {
                    if (*stopped) {
                        // A page after a failed one is not put in its place,
                        // and its copy goes before the run hears of it.
                        save->discard();
                        job->log.clear();
                        job->reason = kNotTried;
                    } else {
                        job->written = synced && save->replace(&job->reason);
                        if (!job->written) *stopped = true;
                    }
                    outcome->set_value(std::move(*job));
                });
            });
        },
        kPagePriority);
    return true;
}

void PageFileWriter::skip(const QString& file) {
    collect(true);
    notWritten_.append({file, kNotTried});
}

void PageFileWriter::collect(bool wait) {
    while (!pending_.empty()) {
        std::future<Outcome>& next = pending_.front();
        if (!wait && next.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        const Outcome o = awaitResult(next);
        pending_.pop_front();
        if (log_)
            for (const QString& line : o.log)
                log_(line);
        if (!o.written) notWritten_.append({o.file, o.reason});
    }
}

bool PageFileWriter::finish() {
    collect(true);
    return notWritten_.isEmpty();
}

} // namespace veluma
