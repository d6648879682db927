// The project file through File > Open Project on the real main window,
// shown on the offscreen platform: the File menu is opened, "Open Project..."
// chosen and the file named in the open dialog, as a photographer would. The
// pages the project fills are then shown and painted as the window paints
// them: every contact sheet, every page of the page layout and, with the
// set's first image, the first event layout, so the settings, frames and
// texts read from the file reach the renderers that draw them. The event
// layout is then printed (to a PDF file) and one page file written with
// File > Print To File..., so the printed and filed pages are drawn too.
//
// The watermarks, background images and crop marks are switched on by check
// boxes that the project file does not hold: below the project's "end",
// which the reader stops at, the lines after kTickedMark name the boxes to
// tick before the pages are drawn. Each is clicked, and the settings window
// it opens is closed with OK, as a photographer would; the watermark texts
// and pictures and the background picture are the preferences' (set once,
// with their pictures in the harness's application folder).
//
// With VELUMA_FUZZ_CHECKS set (the replay sets it), an input holding the
// line kDrawnMark must show pictures on every page drawn that holds images,
// and its event layout print and its page file must be written; that keeps
// the harness from drifting back to drawing nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include "app/menu.h"
#include "app/my_app.h"
#include "effects/backgnd_dialog.h"
#include "effects/water_mark_dialog.h"
#include "export/file_output.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "prefs/pref_container.h"
#include "tests/support/scripted_dialogs.h"

namespace {

constexpr char kDrawnMark[] = "// Every page drawn shows its pictures";
constexpr char kTickedMark[] = "// Ticked in the window:";

// The boxes an input may tick: the page options the project file does not hold.
constexpr const char* kTickable[] = {"cs_watermark", "cs_background", "pl_watermark",
                                     "pl_background", "pl_cropmarks"};

// The image watermark's picture in the application folder's "Watermarks".
constexpr char kWatermarkName[] = "Fuzz Mark.png";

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

veluma::CheckBox* tickable(Window1& w, const QByteArray& name) {
    for (const char* box : kTickable)
        if (name == box) return w.findChild<veluma::CheckBox*>(QString::fromLatin1(box));
    return nullptr;
}

// Clicks the box on its page; a settings window that ticking it opens is
// closed with OK.
void click(Window1& w, veluma::ScriptedDialogs& dialogs, veluma::CheckBox* box) {
    const bool sheet = box->objectName().startsWith(QLatin1String("cs_"));
    w.TabPanel1->setValue(sheet ? Window1::ContactSheetPage : Window1::PageLayoutPage);
    const bool ticking = !box->Value();
    if (ticking && box->objectName().endsWith(QLatin1String("_background")))
        dialogs.answerModal([](QDialog& d) {
            if (auto* dialog = qobject_cast<backgnd_dialog*>(&d)) dialog->PushButton1->click();
            return int(QDialog::Accepted);
        });
    box->click();
    QApplication::processEvents();
    if (ticking && WaterMark::exists() && WaterMark::instance().isVisible())
        WaterMark::instance().PushButton3->click();
}

// The boxes named below kTickedMark.
QList<veluma::CheckBox*> tickedBoxes(Window1& w, const QByteArray& input) {
    QList<veluma::CheckBox*> boxes;
    const qsizetype at = input.indexOf(kTickedMark);
    if (at < 0) return boxes;
    for (const QByteArray& line : input.mid(at).split('\n'))
        if (veluma::CheckBox* box = tickable(w, line.trimmed()))
            if (!boxes.contains(box)) boxes << box;
    return boxes;
}

// The watermarks' and the background's settings, as the preferences hold
// them once the Watermark and Background windows have been used, and their
// pictures in the application folder. The printed pages are drawn at the
// lowest resolution, so an input stays quick.
void prepareSettings() {
    const QString marks = fuzzing::appFolder() + "/Watermarks";
    QDir().mkpath(marks);
    QImage mark(24, 12, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter(&mark).fillRect(2, 2, 20, 8, QColor(200, 0, 200, 180));
    mark.save(marks + "/" + kWatermarkName, "PNG");
    PrefContainer& prefs = *fuzzing::app().mPrefs;
    prefs.PutString(QStringLiteral("water_mark"), QStringLiteral("Fuzz \u00a9 Proof"));
    prefs.PutString(QStringLiteral("water_mark_image_name"), QString::fromLatin1(kWatermarkName));
    for (const int i : {0, 5, 10})
        prefs.PutBoolean(QStringLiteral("wm_cb%1").arg(i), true);
    for (const int i : {2, 8})
        prefs.PutBoolean(QStringLiteral("wmi_cb%1").arg(i), true);
    prefs.PutString(QStringLiteral("Backgnd_image"), fuzzing::picturesFolder() + "/halves.jpg");
    prefs.PutInteger(QStringLiteral("Dpi_value"), 0);
}

// A File menu command, as the menu bar runs it.
void chooseFromFileMenu(const char* item) {
    Menu& menu = Menu::instance();
    emit menu.menuNamed(QStringLiteral("UntitledMenu2"))->aboutToShow();
    menu.item(QString::fromLatin1(item))->trigger();
}

// The folder the event layout is printed to and the page file written in,
// emptied before each input, so what an input writes can be told apart.
QString printedFolder() {
    static const QString folder = fuzzing::home() + "/printed";
    return folder;
}

bool holdsWrittenFile(const QString& pattern) {
    for (const QFileInfo& file : QDir(printedFolder()).entryInfoList({pattern}, QDir::Files))
        if (file.size() > 0) return true;
    return false;
}

// The event layout shown, printed with File > Print; the print dialog's
// answer is "Print to File (PDF)". Tells whether the PDF was written.
bool printEventLayout(veluma::ScriptedDialogs& dialogs) {
    dialogs.answerPrint(std::function<bool(QPrinter&)>([](QPrinter& printer) {
        const QPageLayout paper = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedFolder() + "/event.pdf");
        printer.setPageLayout(paper);
        return true;
    }));
    chooseFromFileMenu("FilePrint");
    QApplication::processEvents();
    return holdsWrittenFile(QStringLiteral("event.pdf"));
}

// The first page of the page shown as a page file, with File > Print To
// File... at the window's lowest resolution. Tells whether it was written.
bool writeFirstPageFile(veluma::ScriptedDialogs& dialogs) {
    chooseFromFileMenu("FilePrintToFile");
    if (!file_output::exists()) return false;
    file_output& out = file_output::instance();
    out.PopupMenu1->setListIndex(0);
    out.RadioButton2->setValue(true);
    out.first_menu->setListIndex(0);
    out.last_menu->setListIndex(0);
    dialogs.answerPath(printedFolder() + "/page");
    out.PushButton1->click();
    QApplication::processEvents();
    return holdsWrittenFile(QStringLiteral("page*"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    Window1& w = Window1::instance();
    static const QString file = [&w] {
        prepareSettings();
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
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<veluma::CheckBox*> ticked = tickedBoxes(w, input);
    for (veluma::CheckBox* box : ticked)
        if (!box->Value()) click(w, dialogs, box);

    const bool images = w.image_ready && w.I_count > 0;
    w.TabPanel1->setValue(Window1::ContactSheetPage);
    int missing = drawPages("contact sheet", w.contact_sheet_sb, w.contact_sheet_cv,
                            [images](int) { return images; });
    w.TabPanel1->setValue(Window1::PageLayoutPage);
    missing += drawPages("page layout", w.page_layout_sb, w.page_layout_cv,
                         [&w, images](int p) { return images && hasFrameOn(w, p); });
    // The event layout is filled with the image the user picks (the first)
    // and the layout chosen in the page's list (the first).
    bool printed = false, filed = false;
    if (images) {
        QDir(printedFolder()).removeRecursively();
        QDir().mkpath(printedFolder());
        w.event_cell = 1;
        w.TabPanel1->setValue(Window1::EventLayoutPage);
        if (w.event_list->ListCount() > 0) w.event_list->setListIndex(0);
        missing += drawPages("event layout", w.event_layout_sb, w.event_layout_cv,
                             [](int p) { return p == 1; });
        printed = printEventLayout(dialogs);
        // A page layout with a frame on its first page writes its page, else the contact sheet.
        w.TabPanel1->setValue(hasFrameOn(w, 1) ? Window1::PageLayoutPage
                                               : Window1::ContactSheetPage);
        QApplication::processEvents();
        filed = writeFirstPageFile(dialogs);
    }
    w.TabPanel1->setValue(Window1::ViewPage);
    QApplication::processEvents();

    static const bool checks = qEnvironmentVariableIsSet("VELUMA_FUZZ_CHECKS");
    if (checks && (missing > 0 || !printed || !filed) && input.contains(kDrawnMark))
        __builtin_trap();

    // The next input opens on an empty window again.
    for (veluma::CheckBox* box : ticked)
        if (box->Value()) click(w, dialogs, box);
    w.clear_state();
    w.file_saved = false;
    fuzzing::freshDialogs();
    return 0;
}
