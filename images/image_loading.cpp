// Filling the image set from a folder or one file, and making one image's
// preview. The previews of a folder decode on the worker threads while the
// window thread adds the images in path order; the View page follows the
// load: each new preview is shown in the main view as it arrives, while the
// user may turn to another page.

#include <QFileInfo>
#include <QScrollBar>
#include <QTabBar>

#include "app/file_types.h"
#include "images/exif_reader.h"
#include "images/image_set_ops.h"
#include "images/open_picture.h"
#include "images/preview_queue.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/ticks.h"

using veluma::kMaxImages;

namespace {

// A second folder load must not start while one runs (the event loop gets a
// turn after every image).
bool g_loading = false;

} // namespace

void Window1::Load_thumb_buff(const QString& file, int width, int n, const QString& source) {
    if (n < 1 || n > kMaxImages) return;
    const QString cache = veluma::rawCacheFolder(*this);
    Thumb_buff[n] =
        veluma::makePreview(file, width, source, cache, [this](const QString& s) { memo(s); });
    if (!Thumb_buff[n]) veluma::MsgBox(QStringLiteral("Whats with this"), this);
}

void Window1::Load_folder(const QString& item) {
    TabPanel1->setValue(ViewPage);
    if (g_loading) return;
    g_loading = true;
    // While the images arrive the user can turn the pages and use the
    // thumbnail strip; menu commands are refused and nothing else is taken.
    veluma::BusyGuard busy({TabPanel1->tabBar(), thumb_select_cv, thumb_select_sb});
    const QFileInfo info(item);
    const bool present = !item.isEmpty() && (info.exists() || info.isSymLink());
    bool oneItem = false;
    // Files whose names cannot be opened are named once the load is done, as
    // are the cache pictures of RAW files that could not be written.
    QStringList leftOut;
    QList<veluma::FileNotWritten> unwritten;
    const QString cache = veluma::rawCacheFolder(*this);

    // Appends one image with its finished preview and shows it at once, so the
    // user watches the images arrive. The preview is ready before the image
    // counts, so whatever runs during a hand-back sees only whole images.
    const auto add = [this, &unwritten, &cache](const QString& path,
                                                std::shared_ptr<const veluma::HeldPreview> preview,
                                                bool badge, int k, int n) {
        const veluma::UnwrittenFile failed = veluma::rawCacheWriteFailure(cache, path);
        if (!failed.isEmpty()) unwritten.append({failed.path, failed.reason});
        ++I_count;
        const int number = I_count;
        veluma::storeImageFile(*this, number, path);
        veluma::startImageValues(*this, thumb_caption, number);
        Thumb_buff[number] = std::move(preview);
        if (!Thumb_buff[number]) veluma::MsgBox(QStringLiteral("Whats with this"), this);
        if (Thumb_buff[number])
            Center_draw_canvas(Thumb_buff[number]->picture(), view_cv_main, !badge, k, n);
    };
    const auto log = [this](const QString& s) { memo(s); };

    // A folder whose entries cannot be listed would look empty: it is named
    // with the cause instead, and nothing is added.
    const QString unlisted =
        present && info.isDir() ? veluma::folderListingProblem(info.absoluteFilePath()) : QString();
    if (!present) {
        if (I_count < 1) image_ready = false;
    } else if (!unlisted.isEmpty()) {
        veluma::MsgBox(QStringLiteral("Sorry, Veluma Cannot Open The Folder \"") +
                           info.absoluteFilePath() + QStringLiteral("\". ") + unlisted,
                       this);
    } else if (!info.isDir() ||
               veluma::isEmptyListing(veluma::listFolder(info.absoluteFilePath()))) {
        oneItem = true;
        const QString path = info.absoluteFilePath();
        if (I_count < kMaxImages && veluma::isImageFile(path))
            add(path, veluma::makePreview(path, thumb_res, QString(), cache, log), false, 0, 0);
    } else {
        // The EXIF tool starts while the previews decode, so the first
        // image's EXIF list does not wait for it at the end of the load.
        if (mode_select->ListIndex() == 0) exifReader().prepare();
        const QStringList candidates = veluma::folderCandidates(
            info.absoluteFilePath(), [] { veluma::handBack(); }, &leftOut);
        const std::int64_t start = veluma::Ticks();
        const int n = candidates.size();
        const int firstAdded = I_count + 1;
        // Only the candidates that can still find a place are decoded ahead.
        veluma::PreviewQueue previews(candidates, kMaxImages - I_count, thumb_res, cache);
        for (int k = 0; k < n; ++k) {
            if (I_count < kMaxImages && veluma::isImageFile(candidates[k])) {
                std::shared_ptr<const veluma::HeldPreview> preview =
                    previews.take(candidates[k], log);
                add(candidates[k], std::move(preview), true, k, n);
                // The view shows the first image when the load ends: its
                // picture and EXIF are read meanwhile.
                if (I_count == firstAdded) prepare_slide(1);
            }
            veluma::handBack();
        }
        memo(QStringLiteral("Load Time=") + veluma::Str((veluma::Ticks() - start) / 60.0));
    }
    if (present && I_count == kMaxImages)
        veluma::MsgBox(QStringLiteral("You have reached The Maximum of 2048 Images."), this);

    if (I_count >= 1 && I_count <= kMaxImages) {
        // A page the user turned to while the images arrived stays shown.
        if (TabPanel1->Value() == ViewPage) TabPanel1->setValue(ViewPage);
        view_sb_main->setVisible(true);
        view_sb_main->setEnabled(true);
        view_sb_main->setMaximum(I_count);
        view_sb_main->setMinimum(1);
        view_sb_second->setMinimum(1);
        view_sb_main->setValue(oneItem ? I_count : 1);
        view_sb_main->setPageStep(1);
        image_ready = true;
    }
    window_refresh = true;
    g_loading = false;
    Refresh();
    veluma::reportFilesNotWritten(unwritten, this);
    veluma::reportNamesNotUtf8(leftOut, this);
}
