// The print-to-file run: the window's choices become the request the
// renderers read in "FILE" mode, the user names the page files, and the
// renderer of the current page writes one JPEG file per page of the range.

#include "export/file_output.h"

#include <QFileInfo>
#include <QScrollBar>

#include "export/scale_fit.h"
#include "images/page_file_writer.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

using namespace veluma;

namespace {

// The image of the set that a page file of the range would replace, or 0.
int sourceReplacedBy(const Window1& w, const QString& base, int first, int last) {
    if (base.isEmpty()) return 0;
    const int from = std::max(first, 1);
    const int to = std::min(last, w.print_page_count);
    for (int page = from; page <= to; ++page) {
        const QString file = veluma::page_file_path(base, page);
        if (!QFileInfo::exists(file)) continue;
        for (int i = 1; i <= w.I_count; ++i)
            if (exporting::sameExistingFile(file, w.g_file2[i])) return i;
    }
    return 0;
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

    // Any name the user types is taken; an empty answer means cancelled.
    w.page_folder = dialogs().saveFile(QString(), QString(), QString(), QString(), &w);

    // Page files never take the place of an image of the set.
    const int replaced = sourceReplacedBy(w, w.page_folder, w.print_first_page, w.print_last_page);
    if (replaced > 0) {
        MsgBox(QStringLiteral("A page file would replace the image ") +
                   QFileInfo(w.g_file2[replaced]).fileName() +
                   QStringLiteral(". Choose another name for the page files."),
               &w);
        w.page_folder.clear();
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
