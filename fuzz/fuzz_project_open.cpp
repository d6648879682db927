// The project file through File > Open Project on the real main window,
// shown on the offscreen platform: the File menu is opened, "Open Project..."
// chosen and the file named in the open dialog, as a photographer would. The
// pages the project fills are then shown and painted as the window paints
// them: every contact sheet, every page of the page layout and, with the
// set's first image, the first event layout, so the settings, frames and
// texts read from the file reach the renderers that draw them.
//
// With VELUMA_FUZZ_CHECKS set (the replay sets it), an input holding the
// line kDrawnMark must show pictures on every page drawn that holds images;
// that keeps the harness from drifting back to drawing nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScrollBar>

#include "app/menu.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "tests/support/scripted_dialogs.h"

namespace {

constexpr char kDrawnMark[] = "// Every page drawn shows its pictures";

// Pages drawn of each kind, so that one input of thousands of sheets cannot
// take minutes.
constexpr int kMostPages = 8;

// The set's pictures are strongly coloured (red, blue, green) where the
// paper, the texts and the frames' edges are grey.
bool showsPictures(veluma::Canvas* canvas) {
    const QImage& image = canvas->backing().image();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 100) return true;
        }
    }
    return false;
}

bool hasFrameOn(const Window1& w, int page) {
    for (int i = 1; i <= w.layout_pointer; ++i)
        if (w.box[i] && w.box[i]->page() == page) return true;
    return false;
}

// Paints each page of the page shown, as its scroll bar steps through them
// from the last to the first (so the next input starts on the first page);
// counts the pages that should show pictures and do not. holdsPictures takes
// the scroll bar's value.
int drawPages(const char* what, QScrollBar* pages, veluma::Canvas* canvas,
              const std::function<bool(int)>& holdsPictures) {
    QApplication::processEvents();
    const int first = pages->minimum();
    const int last =
        pages->isEnabled() ? std::min(pages->maximum(), first + kMostPages - 1) : pages->value();
    int missing = 0;
    for (int value = last; value >= first; --value) {
        // A new value draws its page; the first page shown was drawn when the
        // page came up.
        if (pages->value() != value) pages->setValue(value);
        QApplication::processEvents();
        const bool shown = showsPictures(canvas);
        if (holdsPictures(value) && !shown) ++missing;
        if (qEnvironmentVariableIsSet("VELUMA_FUZZ_SHOW"))
            std::fprintf(stderr, "drew %s at %d: %s\n", what, value,
                         shown ? "pictures" : "no pictures");
    }
    return missing;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    Window1& w = Window1::instance();
    static const QString file = [&w] {
        // The saved settings into the window, as the start does.
        w.restoreSettings();
        w.Show();
        fuzzing::picturesFolder();
        QDir().mkpath(fuzzing::home() + "/projects");
        return fuzzing::home() + "/projects/opened.plx";
    }();
    if (!fuzzing::writeFile(file, data, size)) return 0;
    veluma::ScriptedDialogs& dialogs = fuzzing::freshDialogs();
    dialogs.answerPath(file);
    Menu& menu = Menu::instance();
    emit menu.menuNamed(QStringLiteral("UntitledMenu2"))->aboutToShow();
    menu.item(QStringLiteral("FileOpenLayout"))->trigger();

    const bool images = w.image_ready && w.I_count > 0;
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    int missing = drawPages("contact sheet", w.contact_sheet_sb, w.contact_sheet_cv,
                            [images](int) { return images; });
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    missing += drawPages("page layout", w.page_layout_sb, w.page_layout_cv,
                         [&w, images](int p) { return images && hasFrameOn(w, p); });
    // The event layout is filled with the image the user picks (the first)
    // and the layout chosen in the page's list (the first).
    if (images) {
        w.event_cell = 1;
        w.TabPanel1->setValue(Window1::EventLayoutPage);
        if (w.event_list->ListCount() > 0) w.event_list->setListIndex(0);
        missing += drawPages("event layout", w.event_layout_sb, w.event_layout_cv,
                             [](int p) { return p == 1; });
    }
    w.TabPanel1->setValue(Window1::ViewPage);
    QApplication::processEvents();

    static const bool checks = qEnvironmentVariableIsSet("VELUMA_FUZZ_CHECKS");
    if (checks && missing > 0 &&
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))
            .contains(kDrawnMark))
        __builtin_trap();

    // The next input opens on an empty window again.
    w.clear_state();
    w.file_saved = false;
    fuzzing::freshDialogs();
    return 0;
}
