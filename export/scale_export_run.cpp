// The scaled image export: every image of a ticked grade is opened at full
// resolution, turned by its rotation, fitted into the chosen box and written
// as "s_<name>.jpg" into a folder the user picks. Source files are only read:
// a folder in which a copy would replace an image of the set is refused, and
// each copy is written through a temporary file.

#include "export/scale_image.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include "export/scale_fit.h"
#include "images/drawn_pictures.h"
#include "images/image_set_state.h"
#include "images/open_picture.h"
#include "images/picture_utils.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/quarter_turns.h"
#include "platform/worker_pool.h"
#include "viewer/progress_window.h"

using namespace veluma;

namespace {

QString copyPath(const QString& folder, const QString& file) {
    return folder + QLatin1Char('/') + exporting::scaledCopyName(QFileInfo(file).fileName());
}

// The image of the set whose file path names, or 0. A path that names no
// existing file names no image, which spares looking through the whole set.
int sourceAt(const Window1& w, const QString& path) {
    if (!QFileInfo::exists(path)) return 0;
    for (int j = 1; j <= w.I_count; ++j)
        if (exporting::sameExistingFile(path, w.g_file2[j])) return j;
    return 0;
}

// The set's files by their resolved paths, for looking up many copies at once.
QHash<QString, int> setFiles(const Window1& w) {
    QHash<QString, int> files;
    for (int j = w.I_count; j >= 1; --j) {
        const QString resolved = QFileInfo(w.g_file2[j]).canonicalFilePath();
        if (!resolved.isEmpty()) files.insert(resolved, j); // the lowest number wins
    }
    return files;
}

// The size button that is on, or "Original Size" when none is.
int chosenSize(Scale_Image& window) {
    if (window.Size_button[exporting::kOriginalSize]->Value()) return exporting::kOriginalSize;
    for (int k = 0; k < exporting::kOriginalSize; ++k) {
        if (window.Size_button[k]->Value()) return k;
        handBack();
    }
    return exporting::kOriginalSize;
}

// The turned picture fitted into the size's box. The fit is worked out from
// the size the turned picture has at full decode, so a reduced decode comes
// out at the same size.
Picture fitted(const Picture& turned, QSize fullSize, int sizeIndex) {
    if (sizeIndex == exporting::kOriginalSize) return turned;
    const QSize box = exporting::exportBox(sizeIndex);
    const QSize size =
        exporting::fitToBox(fullSize.width(), fullSize.height(), box.width(), box.height());
    // An opaque picture brought down to the box is the smooth reduction itself:
    // drawing it on the white page of that size would copy it unchanged.
    const QImage& from = turned.image();
    if (!turned.hasMask() && !turned.Transparent && turned.Ratio() == 1 &&
        from.format() == QImage::Format_RGB32 && size.width() < from.width() &&
        size.height() < from.height())
        return Picture(from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Picture out(size.width(), size.height());
    out.graphics().DrawPicture(turned, 0, 0, size.width(), size.height(), 0, 0, turned.Width(),
                               turned.Height());
    return out;
}

// What the scaled copy of image i asks of its file: the whole picture for
// "Original Size", else no more than the fitted size needs.
DrawnRequest copyRequest(const Window1& w, int i, int sizeIndex) {
    const int turns = clockwiseTurns(w.image_rotation[i]);
    DrawnRequest r;
    r.file = w.g_file2[i];
    r.mode = kUseOriginalImage;
    r.key = QStringLiteral("copy %1 %2 %3").arg(sizeIndex).arg(turns).arg(r.file);
    if (sizeIndex != exporting::kOriginalSize) {
        const QSize box = exporting::exportBox(sizeIndex);
        r.drawnSize = [turns, box](QSize full) {
            const QSize turned = turnedSize(full, turns);
            return turnedSize(
                exporting::fitToBox(turned.width(), turned.height(), box.width(), box.height()),
                turns);
        };
    }
    return r;
}

// What writing one copy gave: its log lines, and why it was not written.
struct CopyOutcome {
    QString target;
    QStringList log;
    bool written = false;
    QString reason;
};

// One copy on its way to its file: turned, fitted and encoded on a worker,
// then synced on the disk threads and put in its file's place in image order.
struct CopyJob {
    explicit CopyJob(const QString& target)
        : save(target, [this](const QString& line) { outcome.log << line; }) {
        outcome.target = target;
    }
    CopyOutcome outcome;
    JpegSave save;
    std::promise<CopyOutcome> done;
};

// The copy of a picture as full it is, turned by quarter turns, fitted into
// the size's box and written out beside its file as a JPEG. Touches nothing
// but its arguments, so it runs on a worker, many copies at once.
bool encodeCopy(CopyJob& job, Picture picture, QSize full, int turns, int sizeIndex) {
    const Picture turned = veluma::turned(picture, turns);
    picture = Picture();
    const Picture out = fitted(turned, turnedSize(full, turns), sizeIndex);
    return job.save.write(out, 0, &job.outcome.reason);
}

// The copies being encoded on the workers and the bytes of pictures they
// hold; the window thread starts another only when there is room.
class Encoding {
  public:
    void start(qint64 bytes) {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        bytes_ += bytes;
    }
    void end(qint64 bytes) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            --count_;
            bytes_ -= bytes;
        }
        ended_.notify_all();
    }
    // Whether another copy may start, waiting up to a few milliseconds for
    // one to end: fewer than most are encoded and their pictures hold less
    // than mostBytes, or none is encoded, however large.
    bool room(int most, qint64 mostBytes) {
        std::unique_lock<std::mutex> lock(mutex_);
        return ended_.wait_for(lock, std::chrono::milliseconds(5), [&] {
            return count_ == 0 || (count_ < most && bytes_ < mostBytes);
        });
    }

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int count_ = 0;
    qint64 bytes_ = 0;
};

// How many bytes of pictures the copies being encoded may hold together; at
// least one copy is encoded at a time however large.
constexpr qint64 kMostEncodingBytes = qint64(768) << 20;
// How many copies may be on their way at once, encoded or waiting on the
// disk: each holds a temporary file, open until it is synced.
constexpr int kMostUnderWay = 256;
// Pictures decoded ahead for each worker. A decoded picture waits in its place
// until the copies before it are under way: with one for each worker, the
// workers whose pictures finished early sit idle while an earlier one still
// decodes. The decode budget bounds what the waiting pictures hold.
constexpr int kDecodesAheadPerWorker = 2;

} // namespace

void Scale_Image::PushButton1_Action() {
    instance().hide();
    Window1& w = Window1::instance();
    w.Refresh(true);

    // An export is a long command: none starts inside another.
    BusyGuard busy;
    if (!busy.acquired()) return;

    const QString folder = dialogs().chooseFolder(
        QStringLiteral("Choose A Folder"),
        QStringLiteral("Choose A Folder To Copy The Images To..."), QString(), &w);
    if (folder.isEmpty()) return;

    // A copy may never take the place of an image of the set (a copy of a.jpg
    // in a folder that holds an image named s_a.jpg).
    const QHash<QString, int> files = setFiles(w);
    for (int i = 1; i <= w.I_count; ++i) {
        if (!gradeTicked(w.thumb_grade[i])) continue;
        const QString copy = QFileInfo(copyPath(folder, w.g_file[i])).canonicalFilePath();
        const int source = copy.isEmpty() ? 0 : files.value(copy, 0);
        if (source > 0) {
            MsgBox(QStringLiteral("The scaled copy of ") + QFileInfo(w.g_file[i]).fileName() +
                       QStringLiteral(" would replace the image ") +
                       QFileInfo(w.g_file2[source]).fileName() +
                       QStringLiteral(". Choose another folder for the scaled images."),
                   &w);
            return;
        }
    }

    w.Refresh(true);
    rotate& progress = rotate::instance();
    progress.showWithin(&w);
    progress.setWindowTitle(QStringLiteral("Scaling Images"));
    progress.rotate_tag_line->setTextPlain(
        QStringLiteral("Locating, Scaling & Moving Images. . ."));
    progress.ProgressBar1->setMaximum(w.I_count);
    progress.repaintNow();

    // The pictures of the copies decode on the worker threads ahead of their turn.
    DrawAhead ahead(rawCacheFolder(w), kDecodesAheadPerWorker);
    int plannedSize = exporting::kOriginalSize;
    for (int k = 0; k < exporting::kOriginalSize && !Size_button[plannedSize]->Value(); ++k)
        if (Size_button[k]->Value()) plannedSize = k;
    for (int i = 1; i <= w.I_count; ++i)
        if (gradeTicked(w.thumb_grade[i])) ahead.add(copyRequest(w, i, plannedSize));

    QList<FileNotWritten> failed;
    // The copies are turned, fitted and encoded on the workers, one per
    // worker at a time, while the window thread goes on to the next images.
    // A worker hands its written copy to the disk threads and goes on to the
    // next: the copies sync at once, many more than there are workers, and
    // take their files' places in image order, so that of two copies of one
    // name the later image's is kept, as when they are written one at a time.
    // Their outcomes are ready in that order and taken in it, so their log
    // lines and their failures are told in image order.
    std::deque<std::future<CopyOutcome>> pending;
    const auto encoding = std::make_shared<Encoding>();
    const auto renames = std::make_shared<InOrder>();
    const auto finishOldest = [&] {
        std::future<CopyOutcome> outcome = std::move(pending.front());
        pending.pop_front();
        const CopyOutcome o = awaitResult(outcome);
        for (const QString& line : o.log)
            w.memo(line);
        if (!o.written) failed.append({o.target, o.reason});
    };
    const auto finishDone = [&] {
        while (!pending.empty() &&
               pending.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finishOldest();
    };
    const auto finishPending = [&] {
        while (!pending.empty())
            finishOldest();
    };
    // The window may be closed with its close box during a hand-back, which
    // ends it; the remaining images then count as not chosen.
    const QPointer<Scale_Image> self(this);
    // The count, the grade boxes and the sizes are read again for each image:
    // the hand-backs may change them.
    for (int i = 1; i <= w.I_count; ++i) {
        rotate& bar = rotate::instance();
        bar.ProgressBar1->setValue(i);
        bar.repaintBar();

        if (self && self->gradeTicked(w.thumb_grade[i])) {
            const QString file = w.g_file2[i];
            const int sizeIndex = self ? chosenSize(*self) : exporting::kOriginalSize;
            const DrawnRequest request = copyRequest(w, i, sizeIndex);
            finishDone();
            while (static_cast<int>(pending.size()) >= kMostUnderWay)
                finishOldest();
            waitHandingBack(
                [&encoding] { return encoding->room(workerCount(), kMostEncodingBytes); });
            OpenedPicture opened = openDrawn(w, request, [&w](const QString& s) { w.memo(s); });
            Picture picture = std::move(opened.picture);
            QSize full = opened.fullSize;
            if (picture.isNull()) {
                const UnwrittenFile& unwritten = opened.unwritten;
                const QString text = noPictureText(file, unwritten);
                if (unwritten.isEmpty()) {
                    MsgBox(text, &w);
                } else {
                    // A conversion that could not write its picture (a full
                    // disk) is told with the copies not written, once for
                    // its file, after the copies before it.
                    finishPending();
                    const FileNotWritten f{unwritten.path, unwritten.reason};
                    if (std::none_of(failed.cbegin(), failed.cend(), [&](const FileNotWritten& o) {
                            return o.path == f.path && o.reason == f.reason;
                        }))
                        failed.append(f);
                }
                picture = w.Error_picture(text);
                full = picture.image().size();
            }
            const int turns = clockwiseTurns(w.image_rotation[i]);

            const QString base = w.file_name(QFileInfo(w.g_file[i]).fileName());
            w.memo(QStringLiteral("name=") + base);
            const QString target = copyPath(folder, w.g_file[i]);
            // Checked again at the write: the set may have changed meanwhile.
            if (sourceAt(w, target) != 0) {
                // Told after the copies before it, in image order.
                finishPending();
                failed.append({target, QStringLiteral("It would replace an image of the set.")});
            } else {
                const qint64 bytes = picture.image().sizeInBytes();
                auto job = std::make_shared<CopyJob>(target);
                pending.push_back(job->done.get_future());
                const int place = renames->take();
                encoding->start(bytes);
                startOnPool([job, picture = std::move(picture), full, turns, sizeIndex, bytes,
                             place, encoding, renames]() mutable {
                    const bool written =
                        encodeCopy(*job, std::move(picture), full, turns, sizeIndex);
                    encoding->end(bytes);
                    // The sync, the wait for the copies before it and the
                    // rename are the disk threads' work, not this worker's.
                    startOnDisk([job, written, place, renames] {
                        const bool synced = written && job->save.sync(&job->outcome.reason);
                        renames->hand(place, [job, synced] {
                            job->outcome.written =
                                synced && job->save.replace(&job->outcome.reason);
                            job->done.set_value(std::move(job->outcome));
                        });
                    });
                });
            }
        }
        handBack();
    }
    finishPending();
    rotate::instance().hide();
    // One message names every copy that was not written.
    reportFilesNotWritten(failed, &w);
}
