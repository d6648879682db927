// The Event Layout page's preview: one page of the chosen event file drawn
// into the page picture, every box filled with the event image, and the page
// picture shown on the canvas. Without a pending request it only shows the
// page picture drawn last.

#include <memory>

#include <QDateTime>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

#include "eventlayout/event_box_fill.h"
#include "eventlayout/event_file.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"

using veluma::Picture;

namespace {

int selectedRows(const veluma::Listbox* list) {
    if (!list || !list->selectionModel()) return 0;
    return static_cast<int>(list->selectionModel()->selectedRows().size());
}

// Tells once that boxes of the layout shown lie outside the printable area,
// naming the layout and the paper: again only when the layout, the file or
// the paper changes, not for another page, turn or image. The message comes
// after the drawing, which may run inside the canvas's paint.
void tellOffPaper(Window1& w, const QString& path, const QStringList& lines) {
    static QString lastTold;
    if (!w.pagesetup) return;
    const QList<int> off =
        eventlayout::boxesOffThePage(lines, w.pagesetup->Width(), w.pagesetup->Height());
    const QString paper = eventlayout::paperName(w.pagesetup->pageLayout());
    const QFileInfo info(path);
    const QString key = path + QLatin1Char('\n') + paper + QLatin1Char('\n') +
                        QString::number(w.pagesetup->Width()) + QLatin1Char('x') +
                        QString::number(w.pagesetup->Height()) + QLatin1Char('\n') +
                        QString::number(info.size()) + QLatin1Char('\n') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    if (off.isEmpty()) {
        lastTold.clear();
        return;
    }
    if (key == lastTold) return;
    lastTold = key;
    const QString text = eventlayout::offPaperMessage(info.fileName(), paper, off);
    QTimer::singleShot(0, &w, [&w, text] { veluma::MsgBox(text, &w); });
}

} // namespace

void Window1::panel_event_layout(int page) {
    if (!event_layout_cv) return;
    if (!contact_mouse_down && window_refresh) {
        window_refresh = false;
        canvas_buffer = std::make_shared<Picture>(
            event_layout_cv->screenPicture(event_layout_cv->width(), event_layout_cv->height()));
        if (!canvas_buffer->isNull()) {
            veluma::Graphics& g = canvas_buffer->graphics();
            g.ForeColor = QColor(200, 200, 200);
            g.PenWidth = 1;
            g.PenHeight = 1;
            g.DrawRect(0, 0, canvas_buffer->Width(), canvas_buffer->Height());
            g.ForeColor = QColor(0, 0, 0);
        }

        if (image_ready && event_cell != 0 && selectedRows(event_list) == 1 &&
            !event_file.isEmpty()) {
            // A file beyond a layout shows no box; choosing it said why.
            const eventlayout::EventFileText text = eventlayout::readEventFile(event_file);
            if (text.result == eventlayout::EventFileText::Result::Read) {
                eventlayout::PreviewPageWalk walk(page);
                for (const QString& line : text.lines) {
                    if (walk.isPageBox(line)) fill_event_box(eventlayout::splitBoxLine(line));
                    veluma::handBack();
                }
                tellOffPaper(*this, event_file, text.lines);
            }
        } else if (event_layout_sb) {
            event_layout_sb->setEnabled(false);
        }
    }

    if (canvas_buffer && !canvas_buffer->isNull()) {
        veluma::Graphics& cg = event_layout_cv->graphics();
        cg.DrawPicture(*canvas_buffer, 0, 0, event_layout_cv->width(), event_layout_cv->height(), 0,
                       0, canvas_buffer->Width(), canvas_buffer->Height());
    }
}
