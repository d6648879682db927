// The print-to-file run: the window's choices become the request the
// renderers read in "FILE" mode, the user names the page files, and the
// renderer of the current page writes one JPEG file per page of the range.

#include "export/file_output.h"

#include <algorithm>

#include <QFileInfo>
#include <QScrollBar>

#include "contactsheet/sheet_geometry.h"
#include "export/scale_fit.h"
#include "images/page_file_writer.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

using namespace veluma;

namespace {

// The page files the run of the page shown writes, in page order: the
// contact sheet's sheets of the images not suppressed, the page layout's
// pages that hold something, within the range chosen, as the renderers take it.
QStringList pageFilesOfRun(Window1& w, const QString& base) {
    QList<int> pages;
    int first = w.print_first_page, last = w.print_last_page;
    if (w.TabPanel1->Value() == Window1::ContactSheetPage && w.image_ready) {
        int shown = 0;
        for (int i = 1; i <= w.I_count; ++i)
            if (!w.suppress_thumb[i]) ++shown;
        w.page_limit(first, last, contactsheet::total_pages(shown, w.row_cnt * w.col_cnt));
        for (int page = first; page <= last; ++page)
            pages << page;
    } else if (w.TabPanel1->Value() == Window1::PageLayoutPage &&
               (w.layout_pointer >= 1 || w.text_pointer >= 1)) {
        for (int page = std::max(first, 1); page <= std::min(last, w.layout_page_count); ++page)
            pages << page;
    }
    QStringList files;
    for (const int page : pages)
        files << veluma::page_file_path(base, page);
    return files;
}

// The image of the set that one of the files would replace, or 0.
int sourceReplacedBy(const Window1& w, const QStringList& files) {
    for (const QString& file : files) {
        if (!QFileInfo::exists(file)) continue;
        for (int i = 1; i <= w.I_count; ++i)
            if (exporting::sameExistingFile(file, w.g_file2[i])) return i;
    }
    return 0;
}

// The question before page files of an earlier run are replaced: the first
// of them and how many there are.
QString replaceQuestion(const QStringList& existing) {
    const QString first = QFileInfo(existing.front()).fileName();
    if (existing.size() == 1)
        return QStringLiteral("The page file ") + first +
               QStringLiteral(" already exists.\nDo you want to replace it?");
    return QString::number(existing.size()) +
           QStringLiteral(" page files already exist, the first of them ") + first +
           QStringLiteral(".\nDo you want to replace them?");
}

} // namespace

void file_output::PushButton1_Action() {
    Window1& w = Window1::instance();
    if (all_button->Value()) {
        w.print_first_page = 1;
        w.print_last_page = w.print_page_count;
    } else {
        w.print_first_page = CLong(first_menu->Text());
        w.print_last_page = CLong(last_menu->Text());
    }
    w.print_file_type = QStringLiteral("JPEG");
    w.print_file_page_margins = with_margins->Value();

    // The window is gone before the destination is asked for.
    instance().Close();

    // Any name the user types is taken; an empty answer means cancelled. The
    // name only starts the page files' names and is never written itself, so
    // the chooser asks nothing about a file of that name.
    w.page_folder = dialogs().saveFile(QString(), QString(), QString(), QString(), &w, false);

    if (!w.page_folder.isEmpty()) {
        const QStringList files = pageFilesOfRun(w, w.page_folder);
        // Page files never take the place of an image of the set.
        const int replaced = sourceReplacedBy(w, files);
        QStringList existing;
        for (const QString& file : files)
            if (QFileInfo::exists(file)) existing << file;
        if (replaced > 0) {
            MsgBox(QStringLiteral("A page file would replace the image ") +
                       QFileInfo(w.g_file2[replaced]).fileName() +
                       QStringLiteral(". Choose another name for the page files."),
                   &w);
            w.page_folder.clear();
        } else if (!existing.isEmpty() &&
                   dialogs().messageBox(replaceQuestion(existing),
                                        {QStringLiteral("No"), QStringLiteral("Yes")}, &w) != 1) {
            // No (or the question closed): the earlier run's files stay as they are.
            w.page_folder.clear();
        }
    }
    w.Refresh(true);

    // No BusyGuard is held here: the renderers take it themselves for their run.
    if (w.TabPanel1->Value() == Window1::ContactSheetPage) {
        w.window_refresh = true;
        w.panel_contact_sheet(veluma::kFile);
    }
    if (w.TabPanel1->Value() == Window1::PageLayoutPage) {
        w.window_refresh = true;
        w.panel_page_layout(w.page_layout_sb->value(), veluma::kFile);
    }
}

void Window1::showPrintToFileWindow() {
    file_output::instance().Show();
}
