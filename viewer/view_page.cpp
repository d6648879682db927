// The View page's two views: the full draw with its EXIF list and strip, the
// quick draw of the stored preview, and the handlers of the view canvases,
// their scroll bars, the EXIF list and the main view's context menu.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QCursor>
#include <QFileInfo>
#include <QScrollBar>

#include "images/exif_mod.h"
#include "images/exif_reader.h"
#include "images/open_picture.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/quarter_turns.h"
#include "platform/worker_pool.h"
#include "viewer/round_rect.h"
#include "viewer/view_pictures.h"

using namespace veluma;

namespace {

// The image a view code names: code - 3000 for the second view, else the code.
int imageOfViewCode(int code) {
    return code > kSecondViewOffset ? code - kSecondViewOffset : code;
}

Picture turnedBy(const Picture& picture, int rotation) {
    return veluma::turned(picture, rotation);
}

// The views of stored previews made ahead of the steps (and one back), and
// the most pictures decoded ahead of them.
constexpr int kFramesAhead = 3;
constexpr int kMostAhead = 8;
// Steps further apart than this are a user looking at each image, not a held key.
constexpr double kSlowStepMs = 1000;

// Arms a view's one-shot redraw: fires once, 10 ms from now.
void arm(Timer* timer) {
    if (!timer) return;
    timer->setMode(Timer::ModeSingle);
    timer->setPeriod(10);
}

// Said once a run when the EXIF tool cannot be started.
constexpr char kNoExifTool[] =
    "Veluma could not find the EXIF tool \"exiftool\", so the EXIF list shows no camera values "
    "(n/a). Install exiftool (Debian package libimage-exiftool-perl) to see them.";

} // namespace

veluma::ViewPictures& Window1::viewPictures() {
    if (!viewPictures_) {
        viewPictures_ = new ViewPictures([this](const QString& s) { memo(s); }, this);
        connect(viewPictures_, &ViewPictures::arrived, this,
                [this](const ViewRequest& r) { slideArrived(r); });
    }
    return *viewPictures_;
}

veluma::ExifReader& Window1::exifReader() {
    if (!exifReader_) {
        exifReader_ = new ExifReader(this);
        connect(exifReader_, &ExifReader::arrived, this, [this](const QString& file) {
            if (TabPanel1->Value() != ViewPage || mode_select->ListIndex() != 0) return;
            if (exifListImage_ >= 1 && exifListImage_ <= I_count && g_file2[exifListImage_] == file)
                writeExifList();
        });
    }
    return *exifReader_;
}

veluma::ViewRequest Window1::slideRequest(int image, Canvas* cv) {
    return ViewPictures::requestFor(g_file2[image], rawCacheFolder(*this),
                                    clockwiseTurns(image_rotation[image]), cv->size(),
                                    cv->devicePixelRatioF());
}

void Window1::prepare_slide(int image) {
    if (image < 1 || image > I_count) return;
    viewPictures().start(slideRequest(image, view_cv_main), rawCacheFolder(*this));
    if (mode_select->ListIndex() == 0) exifReader().request(g_file2[image], true);
}

void Window1::hurrySlide() {
    const int image = view_sb_main->value();
    if (!image_ready || image < 1 || image > I_count) return;
    viewPictures().hurry(slideRequest(image, view_cv_main), rawCacheFolder(*this));
}

void Window1::draw_slide(int n, Canvas* cv) {
    if (TabPanel1->Value() != ViewPage) return;
    const int image = imageOfViewCode(n);
    if (image < 1 || image > I_count || !cv) return;
    const int view = n > kSecondViewOffset ? 1 : 0;

    // slide_old holds the view code of the last load, so a main-view draw of
    // the image loaded last by the main view skips the load; a second-view
    // draw always loads, since the picture held may be the main view's.
    if (window_refresh || n > kSecondViewOffset || image != slide_old) {
        if (view == 0 && slide_old >= 1 && slide_old <= I_count && image != slide_old)
            slideStep_ = image > slide_old ? 1 : -1;
        window_refresh = false;
        slide_old = n;
        const QString cache = rawCacheFolder(*this);
        const ViewRequest request = slideRequest(image, cv);
        slideWait_[view] = {n, request, true};
        if (const ViewPicture* ready = viewPictures().finished(request)) {
            showSlide(view, *ready);
        } else {
            viewPictures().start(request, cache);
            // Until the picture is decoded the view shows the stored preview,
            // which the scroll bar's or the paint's quick draw has mostly
            // put there already: drawn again, the whole view would be redone
            // for nothing between two repeats of a held key.
            if (!showsPreview(view, image)) draw_slide_quick(n, cv);
        }
        // The images the user steps to next decode meanwhile, the nearest
        // first, and one back; enough of them that a held key finds each
        // picture decoded, while a worker stays free for the picture shown
        // and the views of the next steps.
        const int ahead = imagesAhead();
        const int most = std::clamp(ahead, 1, std::max(1, workerCount() - 2));
        const int step = view == 0 ? slideStep_ : 1;
        for (int k = 1; k <= ahead + 1; ++k) {
            const int next = image + (k <= ahead ? k : -1) * step;
            if (next >= 1 && next <= I_count)
                viewPictures().start(slideRequest(next, cv), cache, most);
        }
        if (view == 0 && mode_select->ListIndex() == 0) {
            exifReader().request(g_file2[image], true);
            const int next = image + slideStep_;
            if (next >= 1 && next <= I_count) exifReader().request(g_file2[next], false);
        }
    }

    if (mode_select->ListIndex() == 0) {
        exifListImage_ = image;
        writeExifList();
    }

    super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
}

void Window1::showSlide(int view, const ViewPicture& picture) {
    SlideWait& wait = slideWait_[view];
    wait.waiting = false;
    Canvas* cv = view == 0 ? view_cv_main : view_cv_second;
    const int image = imageOfViewCode(wait.code);
    if (picture.picture) {
        view_image_width = picture.fullSize.width();
        view_image_height = picture.fullSize.height();
        // A copy of its own: the renderers of other pages draw into canvas_buffer.
        canvas_buffer = std::make_shared<Picture>(*picture.picture);
    } else {
        // Nothing read from the image shown before stands beside this one.
        view_image_width = 0;
        view_image_height = 0;
        EXIF_Mod::reset();
        // A RAW file whose cache picture could not be written says so.
        const QString& file = wait.request.file;
        canvas_buffer = std::make_shared<Picture>(Error_picture(veluma::noPictureText(
            file, veluma::rawCacheWriteFailure(veluma::rawCacheFolder(*this), file))));
    }
    if (view == 0) {
        slideShown_ = image;
        slideShownUnreadable_ = !picture.picture;
    }
    Center_draw_canvas(*canvas_buffer, cv, true, 0, 0);
    emit slideDrawn(wait.code);
}

void Window1::slideArrived(const ViewRequest& request) {
    if (TabPanel1->Value() != ViewPage) return;
    for (int view = 0; view < 2; ++view) {
        if (!slideWait_[view].waiting || !(slideWait_[view].request == request)) continue;
        const ViewPicture* picture = viewPictures().finished(request);
        if (!picture) continue;
        const int image = imageOfViewCode(slideWait_[view].code);
        showSlide(view, *picture);
        if (mode_select->ListIndex() == 0 && exifListImage_ == image) writeExifList();
    }
}

void Window1::endSlideWait(int view, int image) {
    SlideWait& wait = slideWait_[view];
    if (!wait.waiting || (image != 0 && imageOfViewCode(wait.code) == image)) return;
    wait.waiting = false;
    // The load never reached the view, so the next full draw loads again.
    if (slide_old == wait.code) slide_old = 0;
}

void Window1::writeExifList() {
    const int image = exifListImage_;
    if (image < 1 || image > I_count) return;
    const QString& file = g_file2[image];
    lb->setCell(0, 1, QFileInfo(file).fileName());
    // Beside an image that cannot be read every value is "n/a"; while the
    // summary is read the values stay empty rather than show another image's.
    std::optional<EXIF_Mod::Summary> summary;
    if (slideShown_ == image && slideShownUnreadable_) {
        EXIF_Mod::reset();
        summary = EXIF_Mod::Summary();
    } else {
        summary = exifReader().summary(file);
        if (!summary) exifReader().request(file, true);
    }
    if (summary) EXIF_Mod::apply(*summary);
    const auto value = [&summary](const QString& v) { return summary ? v : QString(); };
    const bool sized = slideShown_ == image && view_image_width > 0;
    const QString size = !summary                                       ? QString()
                         : EXIF_Mod::image_size != QLatin1String("n/a") ? EXIF_Mod::image_size
                         : sized
                             ? Str(static_cast<long long>(view_image_width)) + QLatin1Char('x') +
                                   Str(static_cast<long long>(view_image_height))
                             : EXIF_Mod::image_size;
    lb->setCell(1, 1, value(EXIF_Mod::date_time));
    lb->setCell(2, 1, size);
    lb->setCell(3, 1, value(EXIF_Mod::camera_model));
    lb->setCell(4, 1, value(EXIF_Mod::exposure_mode));
    lb->setCell(0, 3, value(EXIF_Mod::metering_mode));
    lb->setCell(1, 3, value(EXIF_Mod::exposure_time));
    lb->setCell(2, 3, value(EXIF_Mod::aperture));
    lb->setCell(3, 3, value(EXIF_Mod::focal_length));
    lb->setCell(4, 3, value(EXIF_Mod::flash_used));
    // Without the tool every value reads "n/a": say why, once a run.
    if (summary && exifReader().toolMissing() && !exif_tool_reported) {
        exif_tool_reported = true;
        MsgBox(QString::fromLatin1(kNoExifTool), this);
    }
}

void Window1::draw_slide_quick(int n, Canvas* cv) {
    if (TabPanel1->Value() != ViewPage) return;
    const int image = imageOfViewCode(n);
    if (image < 1 || image > I_count || !cv) return;
    endSlideWait(n > kSecondViewOffset ? 1 : 0, image);
    const auto& preview = Thumb_buff[image];
    if (!preview || preview->isNull()) return;
    // The view made ahead on a worker is laid down as it is; without one the
    // window thread makes it here.
    if (const Picture* made = viewPictures().frame(frameRequest(image, cv)))
        drawViewFrame(*made, cv);
    else
        Center_draw_canvas(turnedBy(preview->picture(), image_rotation[image]), cv, true, 0, 0);
    const int view = n > kSecondViewOffset ? 1 : 0;
    const int before = previewShown_[view].image;
    previewShown_[view] = {image, image_rotation[image], preview.get(), cv,
                           cv->backing().image().cacheKey()};

    // The views of the next steps, the way the user goes, are made meanwhile.
    int step = view == 0 ? slideStep_ : 1;
    if (before >= 1 && before != image) {
        step = image > before ? 1 : -1;
        if (view == 0) {
            // The pace of the steps, so that enough pictures decode ahead of a held key.
            const double ms = stepClock_.isValid() ? stepClock_.nsecsElapsed() / 1e6 : 0;
            const double each = ms / std::abs(image - before);
            stepMs_ = stepMs_ > 0 && stepMs_ < kSlowStepMs ? 0.5 * stepMs_ + 0.5 * each : each;
        }
    }
    if (view == 0) stepClock_.start();
    for (int k = 1; k <= kFramesAhead + 1; ++k) {
        const int next = image + (k <= kFramesAhead ? k : -1) * step;
        if (next >= 1 && next <= I_count) viewPictures().startFrame(frameRequest(next, cv));
    }
}

veluma::FrameRequest Window1::frameRequest(int image, Canvas* cv) const {
    return {Thumb_buff[image], clockwiseTurns(image_rotation[image]), cv->size(),
            cv->devicePixelRatioF()};
}

int Window1::imagesAhead() {
    // As many steps as a decode takes at the pace of the last steps, and
    // one more; three while the user steps now and then.
    const double decode = viewPictures().decodeMs();
    if (stepMs_ <= 0 || stepMs_ >= kSlowStepMs || decode <= 0) return 3;
    return std::clamp(static_cast<int>(std::ceil(decode / stepMs_)) + 1, 3, kMostAhead);
}

bool Window1::showsPreview(int view, int image) const {
    const PreviewShown& shown = previewShown_[view];
    Canvas* cv = view == 0 ? view_cv_main : view_cv_second;
    // Any drawing on the canvas since, or a new backing, changes its key.
    return shown.image == image && shown.rotation == image_rotation[image] &&
           shown.preview == Thumb_buff[image].get() && shown.canvas == cv && cv &&
           cv->backing().image().cacheKey() == shown.backing;
}

void Window1::view_cv_main_Paint(Graphics& g) {
    if (!image_ready) {
        Picture placeholder = view_cv_main->screenPicture(g.Width(), g.Height());
        Graphics& p = placeholder.graphics();
        p.ForeColor = QColor(225, 225, 225);
        p.FillRect(0, 0, g.Width(), g.Height());
        p.ForeColor = QColor(46, 46, 46);
        p.FillRect(0, 20, g.Width(), g.Height() - 20);
        fillRoundRect(placeholder, QColor(46, 46, 46), 0, 0, g.Width(), g.Height(), 9, 9);
        g.DrawPicture(placeholder, 0, 0);
        return;
    }
    draw_slide_quick(view_sb_main->value(), view_cv_main);
    arm(Timer2);
}

void Window1::view_cv_second_Paint(Graphics& g) {
    if (TabPanel1->Value() != ViewPage) return;
    if (!image_ready) {
        g.ForeColor = QColor(230, 230, 230);
        g.FillRect(0, 0, g.Width(), g.Height());
        return;
    }
    draw_slide_quick(view_sb_second->value() + kSecondViewOffset, view_cv_second);
    arm(Timer4);
}

void Window1::view_sb_main_ValueChanged() {
    const int value = view_sb_main->value();
    if (value == 0 || !image_ready) return;
    draw_slide_quick(value, view_cv_main);
    arm(Timer2);
}

void Window1::view_sb_second_ValueChanged() {
    const int value = view_sb_second->value();
    if (value == 0 || !image_ready) return;
    draw_slide_quick(value + kSecondViewOffset, view_cv_second);
    arm(Timer4);
}

bool Window1::view_cv_main_MouseWheel(int, int, int, int deltaY) {
    view_sb_main->setValue(view_sb_main->value() + deltaY);
    return false;
}

bool Window1::view_cv_second_MouseWheel(int, int, int, int deltaY) {
    view_sb_second->setValue(view_sb_second->value() + deltaY);
    return false;
}

// The pointer entering or leaving a view changes nothing: the views show no
// status hint of their own.
void Window1::view_cv_main_MouseEnter() {}
void Window1::view_cv_main_MouseExit() {}
void Window1::view_cv_second_MouseEnter() {}
void Window1::view_cv_second_MouseExit() {}

bool Window1::view_cv_main_MouseDown(int, int) {
    if (image_ready && contextualPress()) slide_CM->Popup(QCursor::pos());
    return true;
}

bool Window1::lb_CellBackgroundPaint(Graphics& g, int, int) {
    g.ForeColor = QColor(230, 230, 230);
    g.FillRect(0, 0, g.Width(), g.Height());
    // True tells the list its background is painted; it then draws the text.
    return true;
}

void Window1::slide_CM_Open() {
    for (const char* row : {"Export And Scale Images...", "Remove 'C' Grade Images...", "-",
                            "Rotate 180", "Rotate 90 CW", "Rotate 90 CCW", "-", "Batch Rotate..."})
        slide_CM->AddRow(QString::fromLatin1(row));
}

void Window1::slide_CM_Action(const QString& item) {
    if (!image_ready) return;
    menu_handle_slide(item);
}
