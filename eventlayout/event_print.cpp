// File > Print on the Event Layout page: every page of the chosen event file
// on its own printer sheet, each box filled with the event image at full
// resolution, with the progress window counting the boxes.

#include <QFileInfo>
#include <QScrollBar>

#include "effects/page_output_run.h"
#include "eventlayout/event_box_fill.h"
#include "eventlayout/event_file.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "viewer/progress_window.h"

namespace {

// An event print is in progress.
bool g_printing = false;

// Why the event file cannot be read as text.
QString unreadableCause(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("The File Does Not Exist.");
    if (!info.isFile()) return QStringLiteral("It Is Not A Regular File.");
    return QStringLiteral("The File Cannot Be Opened.");
}

QString notPrinted(const QString& eventFile, const QString& cause) {
    return QStringLiteral("The Event Layout \"") + QFileInfo(eventFile).fileName() +
           QStringLiteral("\" Could Not Be Printed: ") + cause;
}

// The lines of the event file to print, or false after one message saying
// why it cannot be printed.
bool readForPrint(const QString& eventFile, QStringList& lines, QWidget* parent) {
    eventlayout::EventFileText text = eventlayout::readEventFile(eventFile);
    switch (text.result) {
    case eventlayout::EventFileText::Result::Read:
        lines = std::move(text.lines);
        return true;
    case eventlayout::EventFileText::Result::Refused:
        veluma::MsgBox(notPrinted(eventFile, text.why), parent);
        return false;
    case eventlayout::EventFileText::Result::Unreadable:
        break;
    }
    veluma::MsgBox(notPrinted(eventFile, unreadableCause(eventFile)), parent);
    return false;
}

} // namespace

void Window1::print_event_layout() {
    // The run closes its progress window however it ends.
    effects::PageOutputRun out(veluma::kPrinter, print_dpi, page_dpi, g_printing);
    if (out.refused() || !out.begin()) return;

    const bool oneRow = event_list && event_list->selectionModel() &&
                        event_list->selectionModel()->selectedRows().size() == 1;
    if (!image_ready || event_cell == 0 || !oneRow || event_file.isEmpty() || !TabPanel1 ||
        TabPanel1->Value() != EventLayoutPage || !pagesetup)
        return;

    if (!out.askPrintJob(*pagesetup, printJobTitle(*this, QStringLiteral("Event Layout")))) return;

    Refresh(true);
    window_refresh = true;
    canvas_buffer.reset();

    // The count pass: every line that holds "BOX" anywhere.
    QStringList lines;
    if (!readForPrint(event_file, lines, this)) return;
    int boxCount = 0;
    for (const QString& line : lines) {
        if (eventlayout::countsAsBox(line)) ++boxCount;
        out.handBack();
    }

    // The print pass reads the file again from its first line, and the job
    // starts; a failure of either is told before the progress window shows,
    // so nothing covers it.
    if (!readForPrint(event_file, lines, this)) return;
    if (!out.startPrintJob(QStringLiteral("The Event Layout \"") +
                               QFileInfo(event_file).fileName() + QStringLiteral("\""),
                           this))
        return;
    out.showProgress(this, boxCount);

    // The boxes' pictures decode on the worker threads ahead of their turn.
    veluma::DrawAhead& ahead = out.decodeAhead(veluma::rawCacheFolder(*this));
    eventlayout::PrintWalk plan;
    for (const QString& line : lines)
        if (plan.step(line) == eventlayout::PrintStep::Box)
            ahead.add(eventlayout::box_picture_request(*this, eventlayout::splitBoxLine(line),
                                                       out.dpi()));

    // A box that cannot be filled is left out and the run goes on; one message
    // at the end names the layout file and every box left out.
    QList<eventlayout::LeftOutBox> leftOut;
    int boxNumber = 0;
    eventlayout::PrintWalk walk;
    for (const QString& line : lines) {
        switch (walk.step(line)) {
        case eventlayout::PrintStep::Box: {
            ++boxNumber;
            const QString cause =
                fill_event_box(eventlayout::splitBoxLine(line), &out, &out.printJob()->sheet());
            if (!cause.isEmpty()) leftOut.append({boxNumber, cause});
            if (rotate::exists()) {
                rotate::instance().ProgressBar1->setValue(rotate::instance().ProgressBar1->value() +
                                                          1);
                rotate::instance().repaintBar();
            }
            break;
        }
        case eventlayout::PrintStep::NextSheet:
            out.printJob()->nextPage();
            break;
        case eventlayout::PrintStep::Nothing:
            break;
        }
        out.handBack();
    }
    out.end(this);
    const QList<int> offPaper =
        eventlayout::boxesOffThePage(lines, pagesetup->Width(), pagesetup->Height());
    if (!offPaper.isEmpty())
        veluma::MsgBox(eventlayout::offPaperMessage(QFileInfo(event_file).fileName(),
                                                    eventlayout::paperName(pagesetup->pageLayout()),
                                                    offPaper),
                       this);
    if (!leftOut.isEmpty())
        veluma::MsgBox(eventlayout::leftOutMessage(QFileInfo(event_file).fileName(), leftOut),
                       this);
}
