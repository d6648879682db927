// The OK of "Write An Event File": the current page layout saved, page by
// page, as an event file wherever the user chooses, with the window's comment.

#include <algorithm>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "eventlayout/event_file.h"
#include "eventlayout/write_event_dialog.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/file_replace.h"

namespace {

// The file name of library entry k, "NONE" for no picture (0, or an entry that
// holds no file).
QString libraryName(const veluma::FixedArray<QString, 2048>& files, int k) {
    if (k < 1 || k > files.Ubound() || files[k].isEmpty())
        return QString::fromLatin1(eventlayout::kNone);
    return QFileInfo(files[k]).fileName();
}

} // namespace

void Event_comment::PushButton1_Action() {
    Event_comment& dialog = instance();
    dialog.hide();
    Window1& w = Window1::instance();
    if (w.layout_pointer < 1 || !w.page_layout_sb) return;

    const QString path = veluma::dialogs().saveFile(
        QStringLiteral("Save"), QStringLiteral("My Info"), QString(), QString(), &w);
    if (path.isEmpty()) return;

    QStringList lines = eventlayout::commentLines(dialog.EditField1->toPlainText());
    lines << eventlayout::pageCountLine(w.page_layout_sb->maximum());
    // The counts are read again before each page and frame: a change made while
    // the event loop runs in between applies to what follows.
    for (int page = 1; page <= w.page_layout_sb->maximum(); ++page) {
        for (int j = 1; j <= std::min(w.layout_pointer, veluma::kMaxFrames); ++j) {
            const std::shared_ptr<p_layout>& frame = w.box[j];
            if (frame && frame->page() == page)
                lines << eventlayout::boxLine(*frame, libraryName(w.mask_file, frame->mask()),
                                              libraryName(w.overlay_file, frame->over()));
            veluma::handBack();
        }
        lines << QString::fromLatin1(eventlayout::kNewPageLine);
        veluma::handBack();
    }
    lines << QString::fromLatin1(eventlayout::kEndLine);
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    // A file the Event Layout page would refuse is not written.
    QString beyond = eventlayout::beyondAnEventLayout(lines);
    if (beyond.isEmpty()) beyond = eventlayout::beyondAnEventLayout(text.size());
    if (!beyond.isEmpty()) {
        veluma::MsgBox(QStringLiteral("The Event File Was Not Written:\n") + path +
                           QLatin1Char('\n') + beyond,
                       &w);
        return;
    }

    // Written beside the target and renamed over it: a failed write leaves an
    // earlier file whole, and the user is told which file failed and why.
    veluma::ReplacingFile file(path);
    if (!file.open()) {
        veluma::reportWriteFailure(path, file.failureReason(), &w);
        return;
    }
    file.write(text);
    // A write that failed on the way fails the commit, which keeps the old file.
    if (!file.commit()) veluma::reportWriteFailure(path, file.failureReason(), &w);
}
