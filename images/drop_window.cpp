// Files and folders dropped on the main window join the image set.

#include <QFileInfo>
#include <QScrollBar>
#include <QTabBar>

#include "app/file_types.h"
#include "images/exif_reader.h"
#include "images/image_set_ops.h"
#include "images/open_picture.h"
#include "images/preview_queue.h"
#include "mainwindow/drop_files.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"

using namespace veluma;

void Window1::Event_DropObject(const DragItem& obj, int) {
    // As while a folder loads: the pages and the thumbnail strip answer.
    BusyGuard busy({TabPanel1->tabBar(), thumb_select_cv, thumb_select_sb});
    if (!busy.acquired()) return;
    TabPanel1->setValue(ViewPage);
    Refresh(true);
    // Files whose names cannot be opened are named once the drop is loaded.
    QStringList leftOut;
    const QStringList paths = gatherDroppedImages(
        obj.paths, [](const QString& p) { return isImageFile(p); },
        [this](const QString& line) { memo(line); }, wouldBeImageFile, &leftOut);
    // The EXIF tool starts while the previews decode, so the first image's
    // EXIF list does not wait for it at the end.
    if (mode_select->ListIndex() == 0) exifReader().prepare();
    // The previews decode on the worker threads ahead of the adding.
    const int firstAdded = I_count + 1;
    PreviewQueue previews(paths, kMaxImages - I_count, thumb_res, rawCacheFolder(*this));
    for (const QString& path : paths) {
        if (I_count >= kMaxImages) break;
        memo(QStringLiteral("file=") + path);
        if (!QFileInfo::exists(path)) continue;
        std::shared_ptr<const HeldPreview> preview =
            previews.take(path, [this](const QString& line) { memo(line); });
        ++I_count;
        const int n = I_count;
        storeImageFile(*this, n, path);
        startImageValues(*this, thumb_caption,
                         n); // a new number takes no values of an earlier image
        Thumb_buff[n] = std::move(preview);
        if (!Thumb_buff[n]) MsgBox(QStringLiteral("Whats with this"), this);
        if (Thumb_buff[n]) Center_draw_canvas(Thumb_buff[n]->picture(), view_cv_main, true, 0, 0);
        // The view shows the first image at the end: its picture and EXIF are read meanwhile.
        if (n == firstAdded) prepare_slide(1);
        handBack();
    }
    if (I_count >= 1) {
        view_sb_main->setEnabled(true);
        view_sb_main->setMaximum(I_count);
        view_sb_main->setMinimum(1);
        view_sb_main->setValue(1);
        view_sb_main->setVisible(true);
        view_sb_main->setPageStep(1);
        image_ready = true;
    }
    window_refresh = true;
    Refresh(true);
    reportNamesNotUtf8(leftOut, this);
    if (I_count == kMaxImages)
        MsgBox(QStringLiteral("You have reached The Maximum of 2048 Images."), this);
}
