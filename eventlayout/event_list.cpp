// The Event Layout page's list of event files from the folder "Image Layouts"
// beside the application, and the reading of the chosen file's head: its page
// count into the page scroll bar and its comment into the comment field.

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "eventlayout/event_file.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace {

QString eventFolder() {
    return veluma::childPath(veluma::applicationFolder(),
                             QString::fromLatin1(eventlayout::kEventFolderName));
}

// One message for an event file beyond a layout, given once while the file
// stays as it was told: reading it again (a click in the strip, the page
// shown anew) says nothing more.
void tellRefused(const QString& path, const QString& why, QWidget* parent) {
    static QHash<QString, QString> told; // by path, for the run
    const QFileInfo info(path);
    const QString state = why + QLatin1Char('\n') + QString::number(info.size()) +
                          QLatin1Char('\n') +
                          QString::number(info.lastModified().toMSecsSinceEpoch());
    if (told.value(path) == state) return;
    told.insert(path, state);
    veluma::MsgBox(eventlayout::refusedMessage(path, why), parent);
}

} // namespace

void Window1::event_list_Open() {
    load_event_list();
}

void Window1::event_list_Change() {
    event_layout_change();
}

void Window1::load_event_list() {
    if (!event_list) return;
    const QString folder = eventFolder();
    const veluma::FolderListing listing =
        veluma::isUsableFolder(folder) ? veluma::listFolder(folder) : veluma::FolderListing();
    const QStringList& items = listing.children;
    // Event files whose names cannot be opened are named when the page shows
    // the list, once for as long as they stay the same.
    QStringList leftOut;
    for (const veluma::UnopenableName& odd : listing.unopenable)
        if (odd.regularFile && !odd.shown.startsWith(QLatin1Char('.')) &&
            veluma::FileTypeRegistry::typeOfRegularFile(odd.shown, odd.head) ==
                QLatin1String("text"))
            leftOut << veluma::childPath(folder, odd.shown);
    static QHash<QString, QStringList> told; // by folder, for the run
    if (TabPanel1 && TabPanel1->Value() == EventLayoutPage && told.value(folder) != leftOut) {
        told.insert(folder, leftOut);
        veluma::reportNamesNotUtf8(leftOut, this);
    }
    event_list->DeleteAllRows();
    if (items.isEmpty()) {
        event_list->AddRow(QString::fromLatin1(eventlayout::kNoLayoutFiles));
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        const QFileInfo item(items[i]);
        // Hidden files are not event files, whatever they hold, nor is a copy
        // left by a save that was stopped part-way.
        if (!item.isHidden() && !veluma::isStraySaveCopy(items[i]) &&
            veluma::FileTypeRegistry::typeOf(items[i]) == QLatin1String("text"))
            event_list->AddRow(item.fileName());
        veluma::handBack();
    }
}

void Window1::event_layout_change() {
    if (!event_list) return;
    const bool fullRead = image_ready && event_cell != 0 && event_list->selectionModel() &&
                          event_list->selectionModel()->selectedRows().size() == 1;
    if (!fullRead) {
        if (event_layout_sb) event_layout_sb->setEnabled(false);
        if (comment_field) comment_field->setPlainText(QString());
    }

    for (int row = 0; row < event_list->ListCount(); ++row) {
        const QTableWidgetItem* item = event_list->item(row, 0);
        if (item && item->isSelected()) {
            event_file = eventlayout::eventFilePath(eventFolder(), event_list->Cell(row, 0));
            const eventlayout::EventFileText text = eventlayout::readEventFile(event_file);
            if (text.result == eventlayout::EventFileText::Result::Refused) {
                // Nothing of a file beyond a layout is shown or used; it is
                // told once for as long as it stays the same.
                if (event_layout_sb) event_layout_sb->setEnabled(false);
                if (comment_field) comment_field->setPlainText(QString());
                tellRefused(event_file, text.why, this);
            }
            if (text.result == eventlayout::EventFileText::Result::Read) {
                for (const QString& line : text.lines) {
                    if (fullRead && eventlayout::hasPageCountKeyword(line) && event_layout_sb) {
                        const int n = veluma::CLong(eventlayout::headValue(line));
                        event_layout_sb->setEnabled(n >= 2);
                        event_layout_sb->setMaximum(n >= 2 ? n : 1);
                        event_layout_sb->setMinimum(1);
                        event_layout_sb->setValue(1);
                        event_layout_sb->setVisible(true);
                        event_layout_sb->setPageStep(1);
                        if (e_page_status)
                            e_page_status->setTextPlain(n >= 2
                                                            ? QStringLiteral("Page %1 of %2")
                                                                  .arg(event_layout_sb->value())
                                                                  .arg(event_layout_sb->maximum())
                                                            : QStringLiteral("Page 1 of 1"));
                    }
                    if (eventlayout::hasCommentKeyword(line) && comment_field)
                        comment_field->setPlainText(eventlayout::headValue(line));
                    veluma::handBack();
                }
            }
        }
        veluma::handBack();
    }

    window_refresh = true;
    panel_event_layout(1);
}
