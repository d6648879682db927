// The event layout file, read as the Event Layout page reads it: chosen in
// the page's list (the head: comment and page count), previewed page by page
// on the canvas with the set's image, and printed (every page, to a PDF file).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QScrollBar>

#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/controls.h"
#include "platform/printing.h"
#include "tests/support/scripted_dialogs.h"

namespace {

void chooseRow(Window1& w, const QString& name) {
    for (int row = 0; row < w.event_list->ListCount(); ++row)
        if (w.event_list->Cell(row, 0) == name) w.event_list->setListIndex(row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    Window1& w = Window1::instance();
    static const QString file = [&w] {
        w.thumb_res = 450;
        w.print_dpi = 72;
        w.Load_folder(fuzzing::picturesFolder());
        const QString folder = veluma::applicationFolder() + "/Image Layouts";
        QDir().mkpath(folder);
        return folder + "/Fuzzed";
    }();
    if (!fuzzing::writeFile(file, data, size)) return 0;
    veluma::ScriptedDialogs& dialogs = fuzzing::freshDialogs();

    // The event image is the set's first image; the page's list is rebuilt
    // on the way to the page, then the file's row is chosen.
    w.event_cell = 1;
    if (w.TabPanel1->Value() != Window1::EventLayoutPage)
        w.TabPanel1->setValue(Window1::EventLayoutPage);
    else
        w.load_event_list();
    chooseRow(w, QStringLiteral("Fuzzed"));
    QApplication::processEvents();
    // The preview of the next pages, as the page scroll bar shows them.
    QScrollBar* pages = w.event_layout_sb;
    for (int page = 2; pages->isEnabled() && page <= std::min(pages->maximum(), 4); ++page) {
        pages->setValue(page);
        QApplication::processEvents();
    }

    // The print dialog's answer: "Print to File (PDF)".
    dialogs.answerPrint(std::function<bool(QPrinter&)>([](QPrinter& printer) {
        const QPageLayout paper = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fuzzing::home() + "/event.pdf");
        printer.setPageLayout(paper);
        return true;
    }));
    w.print_event_layout();
    return 0;
}
