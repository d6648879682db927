#include "images/page_file_writer.h"

#include "images/picture_utils.h"
#include "platform/worker_pool.h"

namespace veluma {

PageFileWriter::PageFileWriter(std::function<void(const QString&)> log) : log_(std::move(log)) {}

PageFileWriter::~PageFileWriter() {
    finish();
}

void PageFileWriter::write(const Picture& page, const QString& file, int dpi) {
    finish();
    // The page's pixels are shared with the copy, not copied: the next page
    // is drawn into a picture of its own.
    pending_ = runOnWorker([page = Picture(page.image()), file, dpi] {
        QStringList lines;
        Save_Picture(QStringLiteral("JPEG"), page, file, dpi,
                     [&lines](const QString& line) { lines << line; });
        return lines;
    });
}

void PageFileWriter::finish() {
    if (!pending_.valid()) return;
    const QStringList lines = awaitResult(pending_);
    if (log_)
        for (const QString& line : lines)
            log_(line);
}

} // namespace veluma
