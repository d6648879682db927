// File > Print on the Event Layout page: every page of the chosen event file
// on its own printer sheet, each box filled with the event image at full
// resolution, with the progress window counting the boxes.

#include <QFileInfo>
#include <QScrollBar>

#include "eventlayout/event_box_fill.h"
#include "eventlayout/event_file.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/print_job.h"
#include "platform/printing.h"
#include "viewer/progress_window.h"

namespace {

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

} // namespace

void Window1::print_event_layout() {
    veluma::BusyGuard busy;
    if (!busy.acquired()) return;
    // No progress window is left open after a run, however it ends.
    struct CloseProgress {
        ~CloseProgress() { rotate::closeInstance(); }
    } closeProgress;

    const bool oneRow = event_list && event_list->selectionModel() &&
                        event_list->selectionModel()->selectedRows().size() == 1;
    if (!image_ready || event_cell == 0 || !oneRow || event_file.isEmpty() || !TabPanel1 ||
        TabPanel1->Value() != EventLayoutPage || !pagesetup)
        return;

    veluma::PrintJob job(*pagesetup, printJobTitle(*this, QStringLiteral("Event Layout")),
                         print_dpi);
    if (!job.ask()) return;

    Refresh(true);
    window_refresh = true;
    canvas_buffer.reset();

    // The count pass: every line that holds "BOX" anywhere.
    QStringList lines;
    if (!eventlayout::readTextLines(event_file, lines)) {
        veluma::MsgBox(notPrinted(event_file, unreadableCause(event_file)), this);
        return;
    }
    int boxCount = 0;
    for (const QString& line : lines) {
        if (eventlayout::countsAsBox(line)) ++boxCount;
        veluma::handBack();
    }

    // The print pass reads the file again from its first line, and the job
    // starts; a failure of either is told before the progress window shows,
    // so nothing covers it.
    if (!eventlayout::readTextLines(event_file, lines)) {
        veluma::MsgBox(notPrinted(event_file, unreadableCause(event_file)), this);
        return;
    }
    if (!job.start(QStringLiteral("The Event Layout \"") + QFileInfo(event_file).fileName() +
                       QStringLiteral("\""),
                   this))
        return;

    rotate& progress = rotate::instance();
    progress.ProgressBar1->setMaximum(boxCount);
    progress.ProgressBar1->setValue(1);
    progress.showWithin(this);
    progress.repaintNow();

    // The boxes' pictures decode on the worker threads ahead of their turn.
    veluma::DrawAhead ahead(veluma::rawCacheFolder(*this));
    eventlayout::PrintWalk plan;
    for (const QString& line : lines)
        if (plan.step(line) == eventlayout::PrintStep::Box)
            ahead.add(eventlayout::box_picture_request(*this, eventlayout::splitBoxLine(line)));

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
                fill_event_box(eventlayout::splitBoxLine(line), true, &job.sheet());
            if (!cause.isEmpty()) leftOut.append({boxNumber, cause});
            if (rotate::exists()) {
                rotate::instance().ProgressBar1->setValue(rotate::instance().ProgressBar1->value() +
                                                          1);
                rotate::instance().repaintBar();
            }
            break;
        }
        case eventlayout::PrintStep::NextSheet:
            job.nextPage();
            break;
        case eventlayout::PrintStep::Nothing:
            break;
        }
        veluma::handBack();
    }
    job.finish();
    rotate::closeInstance();
    if (!leftOut.isEmpty())
        veluma::MsgBox(eventlayout::leftOutMessage(QFileInfo(event_file).fileName(), leftOut),
                       this);
}
