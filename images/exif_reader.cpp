#include "images/exif_reader.h"

#include <memory>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "platform/process.h"

namespace veluma {

namespace {

// How many files may wait to be read; past it the oldest are given up.
constexpr std::size_t kMostWaiting = 16;
// How many summaries are kept.
constexpr std::size_t kMostKept = 512;

// One exiftool that keeps reading its arguments from its input: each file is
// written as one argument line, followed by a line that asks for the command's
// exit status and "-execute<n>", and the answer ends with "{ready<n>}".
class StayOpenTool {
  public:
    ~StayOpenTool() { stop(); }

    // The file's summary; nothing when this tool cannot be kept open (it
    // ended without answering, or the path cannot be one argument line), so
    // the caller runs the tool once instead.
    std::optional<EXIF_Mod::Summary> read(const QString& program, const QString& file,
                                          const std::atomic<bool>& stopping) {
        if (file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r'))) return {};
        use(program);
        if (unusable_) return {};
        if (!proc_ && !start()) return {};
        const QByteArray ready = "{ready" + QByteArray::number(++serial_) + "}";
        proc_->write(QFile::encodeName(file) + "\n-echo3\n{status=${status}}\n-execute" +
                     QByteArray::number(serial_) + "\n");
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            out += proc_->read(100);
            const qsizetype at = out.indexOf(ready);
            if (at >= 0 && (at == 0 || out.at(at - 1) == '\n')) return summaryOf(out.left(at));
            if (!proc_->running()) {
                // A tool that runs once per file: it is run that way from now on.
                proc_.reset();
                unusable_ = true;
                return {};
            }
            if (stopping || waited.elapsed() > EXIF_Mod::kToolTimeoutMs) {
                // A tool that does not answer in time gives nothing for this
                // file, as a single run that times out; the next file starts it anew.
                stop();
                return EXIF_Mod::Summary();
            }
        }
    }

    // Starts the tool, unless it runs or cannot be kept open; the next read
    // then finds it running.
    void prepare(const QString& program) {
        use(program);
        if (!unusable_ && !proc_) start();
    }

  private:
    // Another program (a bundled tool installed or removed) is started anew.
    void use(const QString& program) {
        if (program == program_) return;
        stop();
        program_ = program;
        unusable_ = false;
    }

    // The tool waits for more arguments even after its input has closed; it
    // ends with the thread that starts it, which is this reader's own thread,
    // and that ends only after it has stopped the tool or with the program.
    // A tool that cannot be started is tried again for the next file: it may
    // have been installed meanwhile.
    bool start() {
        proc_ = keepProcess(program_,
                            {QStringLiteral("-stay_open"), QStringLiteral("True"),
                             QStringLiteral("-@"), QStringLiteral("-")},
                            5000);
        return proc_ != nullptr;
    }

    void stop() {
        if (!proc_) return;
        proc_->finish("-stay_open\nFalse\n", 1000);
        proc_.reset();
    }

    // The answer's last line before "{ready}" is the status line; a status
    // other than 0 is a failed run, which leaves every field at its default.
    static EXIF_Mod::Summary summaryOf(QByteArray answer) {
        if (answer.endsWith('\n')) answer.chop(1);
        const qsizetype line = answer.lastIndexOf('\n') + 1;
        const QByteArray status = answer.mid(line);
        if (status != "{status=0}") return {};
        return EXIF_Mod::summaryOf(QString::fromUtf8(answer.left(line)));
    }

    std::unique_ptr<KeptProcess> proc_;
    QString program_;
    bool unusable_ = false;
    int serial_ = 0;
};

} // namespace

ExifReader::ExifReader(QObject* parent) : QObject(parent) {
    thread_ = std::thread([this] { run(); });
}

ExifReader::~ExifReader() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

ExifReader::Stamp ExifReader::stampOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return {};
    return {info.lastModified(), info.size()};
}

std::optional<EXIF_Mod::Summary> ExifReader::summary(const QString& file) const {
    const Stamp stamp = stampOf(file);
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Kept& k : kept_)
        if (k.file == file) return k.stamp == stamp ? std::optional(k.summary) : std::nullopt;
    return std::nullopt;
}

void ExifReader::request(const QString& file, bool urgent) {
    const Stamp stamp = stampOf(file);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (reading_ == file) return;
        for (const Kept& k : kept_)
            if (k.file == file && k.stamp == stamp && !k.toolMissing) return;
        std::erase(waiting_, file);
        if (urgent)
            waiting_.push_front(file);
        else
            waiting_.push_back(file);
        while (waiting_.size() > kMostWaiting)
            waiting_.erase(waiting_.begin() + 1);
    }
    wake_.notify_one();
}

void ExifReader::prepare() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        preparing_ = true;
    }
    wake_.notify_one();
}

void ExifReader::keep(const QString& file, const Stamp& stamp, const EXIF_Mod::Summary& summary,
                      bool toolMissing) {
    kept_.remove_if([&file](const Kept& k) { return k.file == file; });
    kept_.push_front({file, stamp, summary, toolMissing});
    if (kept_.size() > kMostKept) kept_.pop_back();
}

void ExifReader::run() {
    StayOpenTool tool;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || preparing_ || !waiting_.empty(); });
        if (stopping_) return;
        if (preparing_ && waiting_.empty()) {
            preparing_ = false;
            lock.unlock();
            tool.prepare(EXIF_Mod::toolProgram());
            lock.lock();
            continue;
        }
        preparing_ = false;
        const QString file = waiting_.front();
        waiting_.pop_front();
        reading_ = file;
        lock.unlock();

        const Stamp stamp = stampOf(file);
        EXIF_Mod::Summary summary;
        bool missing = false;
        const QFileInfo info(file);
        // Only a regular file is summarised, as a single run does.
        if (info.isFile()) {
            std::optional<EXIF_Mod::Summary> read =
                tool.read(EXIF_Mod::toolProgram(), info.absoluteFilePath(), stopping_);
            if (!read) {
                summary = EXIF_Mod::summarise(file);
                missing = EXIF_Mod::toolMissing();
            } else {
                summary = *read;
            }
        }
        toolMissing_ = missing;

        lock.lock();
        reading_.clear();
        if (stopping_) return;
        keep(file, stamp, summary, missing);
        // Posted while the reader stands: the destructor waits for this thread.
        QMetaObject::invokeMethod(
            this, [this, file] { emit arrived(file); }, Qt::QueuedConnection);
    }
}

} // namespace veluma
