#include "images/page_file_writer.h"

#include "images/picture_utils.h"
#include "platform/numbers.h"
#include "platform/worker_pool.h"

namespace veluma {

QString file_suffix(int page) {
    return page < 10 ? QStringLiteral("_0") : QStringLiteral("_");
}

QString page_file_path(const QString& base, int page) {
    return base + file_suffix(page) + Str(static_cast<long long>(page)) + QStringLiteral(".jpg");
}

PageFileWriter::PageFileWriter(std::function<void(const QString&)> log) : log_(std::move(log)) {}

PageFileWriter::~PageFileWriter() {
    finish();
}

bool PageFileWriter::write(const Picture& page, const QString& file, int dpi) {
    if (!finish()) {
        skip(file);
        return false;
    }
    // The page's pixels are shared with the copy, not copied: the next page
    // is drawn into a picture of its own.
    pendingFile_ = file;
    pending_ = runOnWorker([page = Picture(page.image()), file, dpi] {
        Outcome o;
        o.written = Save_Picture(
            QStringLiteral("JPEG"), page, file, dpi, [&o](const QString& line) { o.log << line; },
            &o.reason);
        return o;
    });
    return true;
}

void PageFileWriter::skip(const QString& file) {
    notWritten_.append({file, QStringLiteral("Not tried: a page before could not be written.")});
}

bool PageFileWriter::finish() {
    if (pending_.valid()) {
        const Outcome o = awaitResult(pending_);
        if (log_)
            for (const QString& line : o.log)
                log_(line);
        if (!o.written) notWritten_.append({pendingFile_, o.reason});
    }
    return notWritten_.isEmpty();
}

} // namespace veluma
