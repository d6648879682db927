// The project commands: the dispatcher, the load confirmation, the state
// reset, the Boolean lines, and the writer's and reader's frames around the
// format code.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include "images/clear_image_set.h"
#include "mainwindow/window1.h"
#include "pagelayout/canvas_editing.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "project/load_layout_win.h"
#include "project/lost_file.h"
#include "project/project_window.h"

using namespace veluma;

void Window1::load_save(const QString& command) {
    if (command == QLatin1String("Save") || command == QLatin1String("Save As"))
        load_save_save(command);
    else
        load_save_load(command);
}

void Window1::confirmProjectLoad() {
    load_layout_win* win = load_layout_win::instance();
    // A file freshly handed over by the desktop is opened by "Continue" without a dialog.
    if (open_file.fresh) {
        win->file_load = true;
        open_file.fresh = false;
    }
    if (dialogs().runModal(*win) == QDialog::Accepted)
        win->PushButton1_Action();
    else
        win->PushButton2_Action();
}

void Window1::boolean_write(bool value) {
    if (fileOStream) fileOStream->writeLine(booleanText(value));
}

bool Window1::boolean_read() {
    if (!fileIStream) return true;
    return booleanValue(fileIStream->readLine());
}

void Window1::clear_state() {
    TabPanel1->setValue(ViewPage);
    image_ready = false;
    I_count = 0;
    view_sb_main->setEnabled(false);
    for (int i = 1; i <= kMaxImages; ++i) {
        thumb_order[i] = i;
        suppress_thumb[i] = false;
        thumb_caption[i].clear();
        thumb_grade[i] = 0;
        image_rotation[i] = 0;
        handBack();
    }
    selected_thumb = 0;
    contact_sheet_sb->setEnabled(false);
    layout_pointer = 0;
    page_layout_sb->setEnabled(false);
    selected = 0;
    event_cell = 0;
    event_layout_sb->setEnabled(false);
    if (clear_image_set::exists()) clear_image_set::instance()->hide();
    Refresh(true);
}

void Window1::load_save_save(const QString& command) {
    if (command != QLatin1String("Save") && command != QLatin1String("Save As")) return;
    if (!image_ready) return;
    QString file;
    if (file_saved && command == QLatin1String("Save")) {
        file = file_saved_folderitem;
    } else {
        file = dialogs().saveFile(QStringLiteral("Save"), QStringLiteral("My Info"),
                                  QStringLiteral("Plyx"), QString(), this);
    }
    // The file is the one bound or the one the dialog confirmed, written as it
    // is: the dialog itself gives a typed name the project extension, before
    // it asks about replacing a file of that name.
    if (file.isEmpty()) return;
    // A save that fails puts the binding back as it was: "Save" then writes
    // the file of the last good save or open again, or asks, and never points
    // at a file that was not written.
    const bool wasSaved = file_saved;
    const QString wasBound = file_saved_folderitem;
    file_saved = true;
    file_saved_folderitem = file;
    const auto failed = [&](const QString& reason) {
        file_saved = wasSaved;
        file_saved_folderitem = wasBound;
        reportWriteFailure(file, reason, this);
    };

    // The new file replaces the old one only once it is complete, so a failed
    // save leaves the previous project whole.
    ReplacingFile out(file);
    if (!out.open()) {
        failed(out.failureReason());
        return;
    }
    fileOStream = std::make_shared<ProjectLineWriter>(&out);
    ProjectContent c;
    c.version = VersionText ? VersionText->text() : QString();
    c.settings = settings;
    c.records = gatherSettings(*this);
    c.images = this;
    c.captions = this;
    c.layout = this;
    c.texts = this;
    writeProject(*fileOStream, c, [] { handBack(); });
    // A line that failed on the way fails the commit, which keeps the old file.
    const bool ok = out.commit();
    fileOStream.reset();
    if (!ok) {
        failed(out.failureReason());
        return;
    }
    // A line end inside a path is written as a blank; the reader finds such a
    // file again unless another file answers to the same name.
    QStringList lost;
    for (int i = 1; i <= I_count; ++i) {
        const QString& path = g_file[i];
        if (!path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'))) continue;
        if (QFileInfo::exists(path) && findStoredFile(singleLineText(path)) != path)
            lost << QFileInfo(path).fileName();
    }
    if (!lost.isEmpty())
        MsgBox(QStringLiteral(
                   "The Project Was Saved, But It Cannot Keep The Link To These Images, Whose "
                   "Names Hold Line Ends:\n") +
                   lost.join(QLatin1Char('\n')),
               this);
}

void Window1::load_save_load(const QString& command) {
    loading = true;
    QString file;
    if (command == QLatin1String("OpenFile")) {
        file = open_file;
        open_file.fresh = false;
    } else {
        file = dialogs().openFile(QStringLiteral("Open"), QStringLiteral("plyx;text"), QString(),
                                  this);
    }
    if (!file.isEmpty()) {
        overlay_load2();
        mask_load2();
        QFile in(file);
        if (!veluma::openRegularFile(in)) {
            MsgBox(QStringLiteral("Sorry You Did Not Select An Veluma State File"), this);
        } else {
            fileIStream = std::make_shared<ProjectLineReader>(&in);
            WindowProjectSink sink(*this);
            ProjectTargets targets{this, this, this, this, mask_count, overlay_count};
            ProjectReader reader(*fileIStream, targets, sink);
            if (!reader.readHeader()) {
                MsgBox(QStringLiteral("Sorry You Did Not Select An Veluma State File"), this);
            } else {
                reader.run();
                // "Save" after an open writes to the project just read, never to another
                // one; after a damaged file it asks, so the part not read is not overwritten.
                file_saved = reader.damage().isEmpty();
                file_saved_folderitem = file_saved ? QFileInfo(file).absoluteFilePath() : QString();
                if (!reader.damage().isEmpty()) MsgBox(damageMessage(reader.damage()), this);
            }
            fileIStream->close();
            fileIStream.reset();
        }
    }
    // The page readouts were written when the page setup was read, before
    // the margin keys that follow it: they show the page and margins the
    // project brought.
    setup_pagesize();
    // The Page Layout readouts and remove tool show the opened project's
    // selection, not the one of the work it replaced.
    editing::showSelection(*this);
    Refresh(true);
    loading = false;
}

namespace veluma {

void WindowProjectSink::imagesBegin() {
    w_.bypass_Missing_file_dialog = false;
}

QString WindowProjectSink::locate(const QString& path, const QString& stored) {
    if (!w_.bypass_Missing_file_dialog) {
        lost_file dialog;
        dialog.StaticText4->setTextPlain(path);
        dialogs().runModal(dialog);
        relocation_.clear();
        if (!w_.dialog_cancel)
            relocation_ = dialogs().chooseFolder(
                QStringLiteral("Choose A Folder"),
                QStringLiteral("Choose A Folder That Contains The Missing Image."), QString(), &w_);
    }
    if (!relocation_.isEmpty()) {
        const QString found =
            findStoredFile(QDir(relocation_).absoluteFilePath(path.section(QLatin1Char('/'), -1)));
        if (!found.isEmpty()) return found;
    }
    // Skipped, or not in the chosen folder: the image keeps the path it had,
    // so saving the project again keeps the link.
    return stored;
}

void WindowProjectSink::image(int n, const QString& path) {
    // A path is absolute; a relative or empty one names the application's folder.
    const QString stored = QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : applicationFolder();
    QString file = findStoredFile(stored);
    if (file.isEmpty()) file = locate(path, stored);
    storeImageFile(w_, n, file);
    w_.Load_thumb_buff(w_.g_file[n], w_.thumb_res, n, QString());
    w_.Center_draw_canvas(w_.Thumb_buff[n] ? w_.Thumb_buff[n]->picture() : Picture(),
                          w_.view_cv_main, true, 0, 0);
    handBack();
}

void WindowProjectSink::imagesEnd() {
    if (w_.I_count < 1) return;
    QScrollBar* sb = w_.view_sb_main;
    sb->setEnabled(true);
    sb->setMaximum(w_.I_count);
    sb->setMinimum(1);
    sb->setValue(1);
    sb->setVisible(true);
    sb->setPageStep(1);
    w_.image_ready = true;
}

void WindowProjectSink::layoutPageCount() {
    QScrollBar* sb = w_.page_layout_sb;
    sb->setEnabled(false);
    sb->setMinimum(1);
    sb->setMaximum(std::max(1, w_.layout_page_count));
    sb->setValue(1);
    sb->setPageStep(1);
    sb->setSingleStep(1);
    sb->setEnabled(w_.layout_page_count > 1);
}

void WindowProjectSink::yield() {
    handBack();
}

} // namespace veluma
