/*
 * Lists a folder's images, makes their previews and closes the gaps when images leave the set. A
 * preview is made in two steps: openPreview opens and draws without touching the window or the
 * set, and finishPreview then hands over what the opening left and supplies an error picture where
 * needed. They share one PreviewResult, which must pass through them in that order, once. The
 * functions that change the set work on the caller's arrays, with captions passed beside them.
 */
#include "images/image_set_ops.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "app/file_types.h"
#include "app/format_codes.h"
#include "images/open_picture.h"
#include "images/picture_utils.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/picture_budget.h"

namespace veluma {

// perChild runs for children that are not images too, so a folder of other files still gives the
// caller its turns. leftOut is appended to, not cleared.
QStringList folderCandidates(const QString& folder, const std::function<void()>& perChild,
                             QStringList* leftOut) {
    QStringList candidates;
    const FolderListing listing = listFolder(folder);
    for (const QString& child : listing.children) {
        if (isImageFile(child)) candidates << QFileInfo(child).absoluteFilePath();
        if (perChild) perChild();
    }
    if (leftOut)
        for (const UnopenableName& entry : listing.unopenable)
            if (wouldBeImageFile(entry))
                *leftOut << childPath(QDir(folder).absolutePath(), entry.shown);
    // Plain case-sensitive text order: "B.jpg" comes before "a.jpg", and "img10.jpg" before
    // "img2.jpg".
    std::sort(candidates.begin(), candidates.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return candidates;
}

void startImageValues(ImageSetState& set, ImageArray<QString>& captions, int n) {
    set.thumb_grade[n] = GradeNone;
    set.image_rotation[n] = 0;
    set.suppress_thumb[n] = false;
    captions[n] = QString();
}

namespace {

// The picture drawn into a white preview of its preview size at `width`, so transparent
// parts show white and the preview has no mask. Null when it cannot be made.
Picture drawPreview(const Picture& opened, int width) {
    const int W = opened.Width();
    const int H = opened.Height();
    const QSize size = previewSize(opened.image().size(), width);
    if (size.isEmpty()) return {};
    // The memory may hold an earlier preview's pixels, so the whole picture must be filled before
    // anything is drawn on it.
    QImage white = previewPicture(size);
    if (white.isNull()) return {};
    white.fill(Qt::white);
    Picture preview(std::move(white));
    if (opened.image().size() == size)
        preview.graphics().DrawPicture(opened, 0, 0);
    else
        preview.graphics().DrawPicture(opened, 0, 0, size.width(), size.height(), 0, 0, W, H);
    return preview;
}

} // namespace

PreviewResult openPreview(const QString& file, int width, const QString& mode,
                          const QString& cacheFolder) {
    PreviewResult r;
    if (width <= 0) return r;
    const QString openMode =
        mode == QLatin1String("Use Cache") ? kUseCacheImage : kCreateCacheImage;
    // The log is left empty because this may run on a worker; finishPreview passes the real one to
    // handOver.
    r.opened = openPicture({file, openMode, cacheFolder, width, {}, {}});
    // Noted now, since the opened picture is let go below and could no longer tell.
    r.unreadable = r.opened.picture.isNull();
    if (!r.unreadable) {
        r.drawn = drawPreview(r.opened.picture, width);
        r.preview = HeldPreview::hold(r.drawn);
    }
    r.opened.picture = Picture();
    return r;
}

std::shared_ptr<const HeldPreview> finishPreview(PreviewResult& result, const QString& file,
                                                 int width,
                                                 const std::function<void(const QString&)>& log) {
    // Comes before the width check, so the opening's effects are handed over even when no preview
    // is wanted.
    handOver(result.opened, log);
    if (width <= 0) return nullptr;
    if (result.unreadable) {
        result.drawn =
            drawPreview(Error_picture(noPictureText(file, result.opened.unwritten)), width);
        result.preview = HeldPreview::hold(result.drawn);
    }
    // The preview is drawn next, from the picture just made.
    if (result.preview) result.preview->keepDecoded(result.drawn);
    result.drawn = Picture();
    return std::move(result.preview);
}

std::shared_ptr<const HeldPreview> makePreview(const QString& file, int width, const QString& mode,
                                               const QString& cacheFolder,
                                               const std::function<void(const QString&)>& log) {
    PreviewResult result = openPreview(file, width, mode, cacheFolder);
    return finishPreview(result, file, width, log);
}

// Compacts in place: grades A, C, B, C leave image 1 alone, move image 3 to 2, and empty the
// numbers from 3 up. thumb_order is not touched, so the caller must reset it.
int removeGradeC(ImageSetState& set, ImageArray<QString>& captions) {
    const int before = set.I_count;
    int kept = 0;
    for (int i = 1; i <= before; ++i) {
        if (set.thumb_grade[i] == GradeC) continue;
        ++kept;
        if (kept == i) continue;
        // Here kept is less than i, so the place written to has already been read or dropped.
        storeImageFile(set, kept, set.g_file2[i]);
        set.Thumb_buff[kept] = std::move(set.Thumb_buff[i]);
        set.thumb_grade[kept] = set.thumb_grade[i];
        set.image_rotation[kept] = set.image_rotation[i];
        set.suppress_thumb[kept] = set.suppress_thumb[i];
        captions[kept] = captions[i];
    }
    const int removed = before - kept;
    set.I_count = kept;
    if (removed > 0)
        for (int n = 1; n <= kMaxImages; ++n)
            set.suppress_thumb[n] = false;
    for (int n = kept + 1; n <= kMaxImages; ++n) {
        set.g_file[n].clear();
        set.g_file2[n].clear();
        set.Thumb_buff[n].reset();
        startImageValues(set, captions, n);
    }
    return removed;
}

} // namespace veluma
