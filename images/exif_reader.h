#pragma once
// EXIF summaries read off the window thread. One exiftool is kept running
// (-stay_open) on a thread of its own and answers one file after another, so
// a summary costs the tool's reading of the file, not the start of the tool;
// each summary is handed to the window thread and kept for the next asking.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "images/exif_mod.h"

namespace veluma {

class ExifReader : public QObject {
    Q_OBJECT
  public:
    explicit ExifReader(QObject* parent = nullptr);
    ~ExifReader() override;
    ExifReader(const ExifReader&) = delete;
    ExifReader& operator=(const ExifReader&) = delete;

    // The file's summary when it has been read and the file has not changed since.
    std::optional<EXIF_Mod::Summary> summary(const QString& file) const;

    // Asks for the file's summary, unless it is kept or already asked for; the
    // arrived signal follows on the window thread. An urgent request goes
    // before those waiting; the others wait their turn, and the oldest of them
    // are given up when many wait.
    void request(const QString& file, bool urgent);

    // Starts the tool now, unless it runs, so the first summary asked for
    // later does not wait for the tool's start (a second or so of a script
    // interpreter's start on a busy machine).
    void prepare();

    // Whether the tool could not be started at all for the last file read.
    // A summary read without the tool is read again when asked for.
    bool toolMissing() const { return toolMissing_; }

  signals:
    void arrived(const QString& file);

  private:
    struct Stamp {
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Stamp&) const = default;
    };
    struct Kept {
        QString file;
        Stamp stamp;
        EXIF_Mod::Summary summary;
        bool toolMissing = false;
    };
    static Stamp stampOf(const QString& file);
    void run();
    void keep(const QString& file, const Stamp& stamp, const EXIF_Mod::Summary& summary,
              bool toolMissing);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QString> waiting_; // files to read, next first
    QString reading_;             // the file the tool reads now
    bool preparing_ = false;      // the tool is to be started before any file is asked for
    std::atomic<bool> stopping_{false};
    std::atomic<bool> toolMissing_{false};
    std::list<Kept> kept_; // most recently read first
    std::thread thread_;
};

} // namespace veluma
